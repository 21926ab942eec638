/*
 * Dresses a side decoration as it is created: picks the column mesh for the colour theme, then
 * shows the inner element at a random height.
 */
#include "run/entities/Decoration.h"

#include "application/Controller.h"
#include "application/KsData.h"
#include "framework/Math.h"
#include "platform/Object.h"
#include "platform/render/MeshRenderer.h"

namespace Kestrow::Application::Entities {

namespace {
// The side columns of colour themes 0..3: candy sticks, ice spires, city towers, giant trees.
constexpr const char* kColumnByTheme[] = {"Decorations/6", "Decorations/7", "Decorations/8", "Decorations/9"};
}  // namespace

void Decoration::OnCreate() {
    Element::OnCreate();
    if (!element) return;
    if (themeSlot == ThemeSlot::DECORATION && meshRender && Controller::instance &&
        Controller::instance->counter) {
        const int theme = Controller::instance->counter->values.colorIndex;
        // An index past the table, such as 4, leaves the mesh as it is.
        if (theme >= 0 && theme < static_cast<int>(std::size(kColumnByTheme)) &&
            meshRender->mesh != kColumnByTheme[theme])
            meshRender->mesh = kColumnByTheme[theme];
    }
    // The factor 400 below makes the usual height -4 to 8; about 30 in 100 get an upper limit
    // drawn between 20 and 28 instead.
    float r = Math::Probably(30) ? Math::Random(0.05f, 0.07f) : 0.02f;
    element->setActive(true);
    element->transform().setLocalPosition({0, 400 * Math::Random(-0.01f, r), 0});
}

}  // namespace Kestrow::Application::Entities
