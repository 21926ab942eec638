/*
 * Turns the current colour index into UI colours, a title sprite and plate texture names, kept in
 * materials that Material() hands out by slot. UpdateUIColor has to run before pieces read those
 * materials, or they get the names of the earlier theme.
 */
#include "run/UICorlorController.h"

#include "application/Controller.h"
#include "application/KsData.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Kestrow::Application {

void UICorlorController::UpdateUIColor() {
    int c = Controller::instance && Controller::instance->counter
                ? Controller::instance->counter->values.colorIndex
                : 0;
    // An index outside 0 to 4 falls back to 0, which also keeps a negative from wrapping in the
    // cast to size_t.
    if (c < 0 || c > 4) c = 0;
    size_t i = static_cast<size_t>(c);
    if (i < colors.size()) {
        if (menuMaterial) menuMaterial->color = colors[i];
        if (fontMaterial) fontMaterial->color = colors[i];
    }
    if (imgTitle && i < spTitles.size()) imgTitle->sprite = spTitles[i];
    // Theme 3 gives 2005 for plate and finish, 4004 for decorations, 8005 for the shape tunnel,
    // and c2005, d2005 and t2005 for the disks.
    std::string n = std::to_string(c + 2002);
    matPlate.texture = "Plates/" + n;
    matFinish.texture = "Plates/" + n;
    matDecoration.texture = "Plates/" + std::to_string(c + 4001);
    matShapeTunnel.texture = "Plates/" + std::to_string(c + 8002);
    matDiskCircle.texture = "Plates/c" + n;
    matDiskDiamond.texture = "Plates/d" + n;
    matDiskTran.texture = "Plates/t" + n;
}

const platform::Material& UICorlorController::Material(ThemeSlot slot) const {
    switch (slot) {
        case ThemeSlot::DECORATION:
            return matDecoration;
        case ThemeSlot::FINISH:
            return matFinish;
        case ThemeSlot::SHAPETUNNEL:
            return matShapeTunnel;
        case ThemeSlot::DISKCIRCLE:
            return matDiskCircle;
        case ThemeSlot::DISKDIAMOND:
            return matDiskDiamond;
        case ThemeSlot::DISKTRAN:
            return matDiskTran;
        // Slots without a case of their own share the plate material.
        default:
            return matPlate;
    }
}

}  // namespace Kestrow::Application
