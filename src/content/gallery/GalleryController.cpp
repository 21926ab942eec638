/*
 * Sorts the resource paths into titled pages at start, then builds one page at a time as a tree of
 * UI objects. onStart fills pages_ and opens the first page; after that a tap or the frame counter
 * goes through next to show, which destroys the old content_ tree and builds the new one under
 * this object. A cell gets a mesh renderer on mesh pages and an image on ball, sprite and texture
 * pages, while the language page is a list of label pairs.
 */
#include "content/gallery/GalleryController.h"

#include <algorithm>

#include "content/BallCatalog.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/assets/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace platform;

namespace {

constexpr int kColumns = 3;
constexpr int kRows = 4;
// The cell positions in show are spaced for this 3 by 4 grid, so changing either count means
// changing the offsets there too.
constexpr int kPerPage = kColumns * kRows;

struct LanguageLine {
    const char* language;
    const char* text;
};

// One line per language the game ships, so every script is seen to render.
constexpr LanguageLine kLanguages[] = {
    {"English", "Merge the balls and roll!"},
    {"Chinese (Simplified)", "合并小球，开始滚动！"},
    {"Chinese (Traditional)", "合併小球，開始滾動！"},
    {"German", "Kugeln verschmelzen und los!"},
    {"Spanish", "¡Combina las bolas y rueda!"},
    {"French", "Fusionne les boules et roule !"},
    {"Portuguese", "Junte as bolas e role!"},
    {"Russian", "Объединяй шары и катись!"},
    {"Ukrainian", "Об'єднуй кулі та котись!"},
    {"Romanian", "Unește bilele și rostogolește-te!"},
    {"Turkish", "Topları birleştir ve yuvarlan!"},
    {"Arabic", "ادمج الكرات وتدحرج!"},
    {"Korean", "공을 합치고 굴려요!"},
    {"Japanese", "ボールを合体させて転がそう！"},
};

// Equal anchors pin the rect to one point of the parent, with size as its full extent; anchors
// {0,0} and {1,1} with zero size make it fill the parent, as the page root does.
Object* makeRect(Engine& e, const char* name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                 Vec2 size) {
    Object* o = e.createObject(name, parent);
    auto& rt = o->addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

Label& addLabel(Engine& e, Object* parent, const std::string& text, float size, Vec2 pos, Vec2 box,
                Color color = Color::hex(0x2B2D42)) {
    Object* o = makeRect(e, "Label", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    auto& l = o->addComponent<Label>();
    l.text = text;
    l.fontSize = size;
    l.color = color;
    return l;
}

}  // namespace

void GalleryController::onStart() {
    Resources& res = engine().resources();
    auto chunk = [this](Kind kind, const char* what, const std::vector<std::string>& paths) {
        // Rounds up so a partly filled last page still counts: 25 paths give (25 + 11) / 12 = 3
        // pages. An empty list gives 0, so that kind gets no page at all.
        int pagesOfKind = static_cast<int>((paths.size() + kPerPage - 1) / kPerPage);
        for (int p = 0; p < pagesOfKind; ++p) {
            Page page{kind,
                      std::string(what) + " " + std::to_string(p + 1) + "/" + std::to_string(pagesOfKind),
                      {}};
            // The min stops the last page at the end of the list: with 25 paths, page index 2
            // takes only path 24.
            for (size_t i = static_cast<size_t>(p) * kPerPage;
                 i < std::min(paths.size(), static_cast<size_t>(p + 1) * kPerPage); ++i)
                page.paths.push_back(paths[i]);
            pages_.push_back(std::move(page));
        }
    };
    std::vector<std::string> balls;
    for (int level = 1; level <= BallCatalog::kCount; ++level)
        balls.push_back("Skin/" + std::to_string(level));
    chunk(Kind::Balls, "Balls", balls);
    chunk(Kind::Mesh, "Meshes", res.meshPaths());
    chunk(Kind::Sprite, "Sprites", res.spritePaths());
    chunk(Kind::Image, "Textures", res.imagePaths());
    // Added unconditionally, so pages_ is never empty below and the modulo by pageCount() cannot
    // divide by zero.
    pages_.push_back({Kind::Languages, "Languages", {}});
    // The remainder of a negative number is negative in C++, hence the second wrap: with 9 pages,
    // -1 gives -1, then 8, then 8, the last page.
    show(((firstPage % pageCount()) + pageCount()) % pageCount());
}

void GalleryController::onUpdate() {
    // With autoAdvanceFrames at 3 the page turns on the third update after it was shown.
    if (autoAdvanceFrames > 0 && ++framesOnPage_ >= autoAdvanceFrames) next();
}

void GalleryController::next() {
    if (pages_.empty()) return;
    show((page_ + 1) % static_cast<int>(pages_.size()));
}

// The index must lie in [0, pageCount()), because pages_ is read without a check; both callers
// wrap it first.
void GalleryController::show(int index) {
    Engine& e = engine();
    page_ = index;
    // Reset here rather than in onUpdate, so a page reached by a tap also stays up for its full
    // number of frames.
    framesOnPage_ = 0;
    if (content_) content_->destroy();
    Engine::Batch batch(e);
    content_ = makeRect(e, "Page", &object(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    const Page& page = pages_[static_cast<size_t>(index)];
    addLabel(e, content_, page.title, 64, {0, 860}, {1000, 100}).bold = true;
    addLabel(e, content_, "tap for the next page", 32, {0, -900}, {1000, 60}, Color::hex(0x6C757D));

    if (page.kind == Kind::Languages) {
        float y = 700;
        for (const LanguageLine& line : kLanguages) {
            auto& name = addLabel(e, content_, line.language, 30, {-300, y}, {420, 90}, Color::hex(0x6C757D));
            name.alignment = TextAlign::Left;
            auto& text = addLabel(e, content_, line.text, 44, {180, y}, {620, 90});
            text.alignment = TextAlign::Left;
            y -= 110;
        }
        return;
    }
    for (size_t i = 0; i < page.paths.size(); ++i) {
        int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Column 1 is the centre, so x is -340, 0 or 340, and rows go down from 560. Item 4 has
        // column 1 and row 1 and lands at (0, 160).
        Vec2 centre{(col - 1) * 340.0f, 560.0f - row * 400.0f};
        Object* cell = makeRect(e, "Cell", content_, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, {320, 380});
        auto& bg = cell->addComponent<Image>();
        bg.color = Color::hex(0xEDF2F4);
        bg.raycastTarget = false;
        Object* item = makeRect(e, "Item", cell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {260, 260});
        const std::string& path = page.paths[i];
        if (page.kind == Kind::Mesh) {
            auto& mr = item->addComponent<MeshRenderer>();
            mr.mesh = path;
            item->transform().setLocalEulerAngles({-20, 30, 0});
        } else {
            auto& img = item->addComponent<Image>();
            img.sprite = path;
            img.preserveAspect = true;
            img.raycastTarget = false;
            // The borders are or-ed together, so one non-zero border is enough to draw the sprite
            // sliced; a path that yields no sprite data keeps the default type.
            if (const SpriteData* s = e.resources().sprite(path);
                s && (s->borderLeft | s->borderRight | s->borderTop | s->borderBottom))
                img.type = ImageType::Sliced;
        }
        std::string text = path;
        if (page.kind == Kind::Balls) {
            // Skips the five characters of "Skin/", so "Skin/12" gives level 12. This relies on
            // the path format that onStart builds.
            const int level = std::stoi(path.substr(5));
            text = std::to_string(level) + ". " + BallCatalog::look(level).title;
        }
        auto& caption = addLabel(e, cell, text, 26, {0, -160}, {310, 50});
        caption.shrinkToFit = true;
    }
}

}  // namespace content
