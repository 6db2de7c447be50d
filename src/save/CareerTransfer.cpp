/*
 * Moves a career out of the game as a file and back in, and shows how lastingly the host keeps it.
 * Export hands over the bytes of the save file as they are on disk. Import runs in steps: a file
 * is requested, its answer arrives in a callback, the decoded career waits in incoming_, and the
 * running game is replaced only on confirmation. Cancelling or closing the panel drops the waiting
 * career.
 */
#include "save/CareerTransfer.h"

#include "core/Player.h"
#include "core/Team.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Wiring.h"
#include "save/SaveLoad.h"

#include <utility>

namespace {
constexpr Color kTextColour = Color::hex(0xF1F5EE);
constexpr Color kBadColour = Color::hex(0xFFAB91);

std::string whoseCareer(const GameSave& save) {
    // A save without a player, or with an unnamed one, still gets a readable name. Seasons count
    // from 0, so season 0 of an unnamed player without a team reads "A footballer, season 1".
    std::string who =
        save.player && !save.player->playerName.empty() ? save.player->playerName : "A footballer";
    if (save.currentTeam) who += " of " + save.currentTeam->teamName;
    return who + ", season " + std::to_string(save.season + 1);
}
} // namespace

void CareerTransfer::wire(Wiring& w) const {
    w("game", game);
    w("storageText", storageText);
    w("transferText", transferText);
    w("confirmImportObj", confirmImportObj);
    w("confirmImportText", confirmImportText);
}

void CareerTransfer::awake() {
    confirmImportObj->setActive(false);
    showStorage();
}

void CareerTransfer::update(float) {
    showStorage();
}

void CareerTransfer::showStorage() {
    const HostFiles::Kept kept = HostFiles::kept();
    // Called on each update, so the label is rewritten only when the answer changes. storageShown_
    // lets the first call through even if shownKept_ already equals the answer.
    if (storageShown_ && kept == shownKept_) return;
    storageShown_ = true;
    shownKept_ = kept;
    switch (kept) {
    case HostFiles::Kept::ForGood:
        storageText->text = HostFiles::browser() ? "This browser keeps your career for good."
                                                 : "Your career is saved on this computer.";
        break;
    case HostFiles::Kept::MayBeCleared:
        storageText->text =
            "This browser may clear your career when it runs short of space. Export a copy to "
            "keep it safe.";
        break;
    case HostFiles::Kept::Unknown:
        storageText->text = "Your career is kept in this browser.";
        break;
    }
}

void CareerTransfer::tell(const std::string& text, bool bad) {
    transferText->text = text;
    transferText->color = bad ? kBadColour : kTextColour;
}

void CareerTransfer::exportCareer() {
    std::string bytes;
    // Progress not yet written to the save file is not in the export. Any failed read ends in the
    // same message.
    AtomicFile::Result r = AtomicFile::read(SaveLoad::savePath(), SaveLoad::kMaxFileSize, bytes);
    if (!r) {
        tell("There is no saved career to export yet.", true);
        return;
    }
    std::string why;
    std::string where = HostFiles::give(kFileName, bytes, &why);
    if (where.empty()) {
        Log::write("career export failed: " + why);
        tell("The career could not be exported: " + why, true);
        return;
    }
    tell(HostFiles::browser() ? std::string("Saved to your downloads as ") + kFileName + "."
                              : "Saved as " + where + ".",
         false);
}

void CareerTransfer::importCareer() {
    // A new request drops a career still waiting, so confirming afterwards cannot bring in the
    // earlier file.
    incoming_.reset();
    if (!HostFiles::browser()) tell("Reading " + HostFiles::folder() + "/" + kFileName + "...", false);
    // The component may be gone when a browser's picker answers (the scene changed).
    HostFiles::take(kFileName, [self = Ref<CareerTransfer>(this)](HostFiles::Picked file) {
        if (auto* me = self.get()) me->picked(std::move(file));
    });
}

void CareerTransfer::picked(HostFiles::Picked file) {
    // No bytes with an empty reason counts as nothing picked and is told in the normal colour; a
    // given reason is shown as an error.
    if (!file.bytes) {
        tell(file.why.empty() ? "No file was picked: your career is unchanged." : file.why,
             !file.why.empty());
        return;
    }
    SaveLoad::Decoded d = SaveLoad::read(*file.bytes);
    if (d.verdict == SaveLoad::Verdict::Newer) {
        tell(
            "That career comes from a newer version of Pitchlife. Update the game to play it; your career is "
            "unchanged.",
            true);
        return;
    }
    if (d.verdict != SaveLoad::Verdict::Whole || !d.save) {
        Log::write("career import refused: " + d.why);
        // Anything without our header is not a career at all, an empty file too.
        const bool foreign = d.foreign || file.bytes->rfind("PLSV", 0) != 0;
        tell(foreign ? "That file is not a Pitchlife career. Your career is unchanged."
                     : "That career file is damaged. Your career is unchanged.",
             true);
        return;
    }
    // From here the career only waits; the running game stays untouched until confirmImport().
    incoming_ = std::move(d.save);
    confirmImportText->text = whoseCareer(*incoming_) + " replaces the career you play now.";
    transferText->text.clear();
    confirmImportObj->setActive(true);
}

void CareerTransfer::confirmImport() {
    confirmImportObj->setActive(false);
    // Without a waiting career, as on a second confirmation, only the panel closes.
    if (!incoming_) return;
    GameSave save = std::move(*incoming_);
    incoming_.reset();
    // Taken before the move below, which leaves save without its contents.
    const std::string who = whoseCareer(save);
    // The controller takes the career over as a loaded save, and the save file follows at once.
    static_cast<GameSave&>(*game) = std::move(save);
    game->save();
    tell("Imported: " + who + ".", false);
}

void CareerTransfer::cancelImport() {
    confirmImportObj->setActive(false);
    incoming_.reset();
    tell("Nothing imported: your career is unchanged.", false);
}

// Returns true only if the panel was open, so the caller knows whether the request to close was
// used up here. Closing counts as cancelling.
bool CareerTransfer::closeConfirmation() {
    if (!confirmImportObj->activeSelf()) return false;
    cancelImport();
    return true;
}
