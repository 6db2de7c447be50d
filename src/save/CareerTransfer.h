#pragma once
#include "core/Game.h"
#include "core/GameSave.h"
#include "engine/GameObject.h"
#include "engine/HostFiles.h"
#include "engine/Ref.h"
#include "engine/UI.h"

#include <optional>
#include <string>

// The career as a file in the player's hands, on the settings screen: "Export career" hands
// the save file out (a download in the browser, a file in the downloads folder on a computer),
// "Import career" takes one in. The file is read by the same loader as the game's own save: a
// damaged file, one that is not a career, or one of a newer version is refused with a message
// and the career stays as it is; a good one replaces the career only after a confirmation.
// Also says whether the device keeps the career for good.
class CareerTransfer : public ComponentOf<CareerTransfer> {
public:
    static constexpr const char* kFileName = "pitchlife-career.gd";

    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<Label> storageText;  // whether the device keeps the career
    Ref<Label> transferText; // what the last export or import did
    Ref<GameObject> confirmImportObj;
    Ref<Label> confirmImportText; // whose career would come in

    void awake() override;
    // Keeps the storage line current (the browser answers some time after the first save).
    void update(float dt) override;
    bool wantsFrames() const override { return false; }

    void exportCareer();
    void importCareer();
    // A file came (or none): checked, then either refused or offered for confirmation.
    void picked(HostFiles::Picked file);
    void confirmImport();
    void cancelImport();
    // Closes the confirmation; false when it was not open.
    bool closeConfirmation();

private:
    void tell(const std::string& text, bool bad);
    void showStorage();

    std::optional<GameSave> incoming_;
    HostFiles::Kept shownKept_ = HostFiles::Kept::Unknown;
    bool storageShown_ = false;
};
