#include "scenes/layouts/Layouts.h"

#include "engine/Notice.h"

namespace layouts {
Notice* buildNotice(Scene& scene) {
    // Over every screen and overlay; only the banner itself takes touches.
    GameObject* o = scene.add("Notice");
    o->addComponent<Layer>()->sortOrder = 100;
    auto* notice = o->addComponent<Notice>();
    // A tappable card: outlined like every control, its face inside the outline.
    auto* banner = kit::image(o, "dismissNotice", theme().edge, kit::kRadius);
    banner->raycastTarget = true;
    kit::top(banner, 24, 360, kit::kMargin / 2, kit::kMargin / 2);
    GameObject* b = banner->gameObject();
    kit::stretch(kit::image(b, "Face", theme().panelDark, kit::kRadius - kit::kEdge), kit::kEdge, kit::kEdge,
                 kit::kEdge, kit::kEdge);
    kit::at(kit::image(b, "Stripe", theme().warn, 5), 20, 24, 10, 312);
    auto* text = kit::label(b, "noticeText", "", kit::kBody, TextAlign::Left);
    text->wrap = true;
    text->richText = false; // it may quote a path or a name
    kit::stretch(text, 56, 20, 32, 84);
    kit::bottom(kit::label(b, "Hint", "Tap to close", kit::kSmall, TextAlign::Right, theme().textDim), 20, 60,
                32, 32);
    Ref<Notice> self(notice);
    b->addComponent<Button>()->addListener([self] {
        if (self) self->dismiss();
    });
    notice->noticeText = text;
    return notice;
}

} // namespace layouts
