/*
 * Sets a tunnel's obstacles each time it is created: a level-dependent draw decides between none,
 * one and two, and further draws place them along the tunnel's descent.
 */
#include "run/entities/Tunnel.h"

#include <utility>
#include "application/Controller.h"
#include "application/KsData.h"
#include "framework/Math.h"

#include "platform/Object.h"

namespace Kestrow::Application::Entities {

// Two obstacles (86 or more) first become possible at level 12, where 36 + 50 = 86. From level 16
// the draw is at least 48, so no tunnel is empty.
int Tunnel::ObstacleValue(int level) {
    if (level <= 3) return 0;
    return Math::Random(0, 50) + Math::Min(3 * level, 50);
}

void Tunnel::OnCreate() {
    Piece::OnCreate();
    if (!left || !right) return;
    int level = Controller::instance && Controller::instance->counter
                    ? Controller::instance->counter->values.level
                    : 1;
    int v = ObstacleValue(level);
    auto place = [](platform::Object* o, float y, float z) {
        platform::Vec3 p = o->transform().localPosition();
        o->transform().setLocalPosition({p.x, y, z});
    };
    if (v >= 86) {
        left->setActive(true);
        right->setActive(true);
        float d = static_cast<float>(Math::Random(5, 20));
        platform::Object* first = left;
        platform::Object* second = right;
        if (Math::Probably(50)) std::swap(first, second);
        // With d = 10 and e = 5 the first stands at y -20, z 5 and the second at y -50, z 35; the
        // 25 keeps them apart even when e is 0.
        place(first, -10 - d, d - 5);
        float e = static_cast<float>(Math::Random(0, 10));
        place(second, -10 - d - (e + 25), d - 5 + (e + 25));
    } else if (v >= 46) {
        bool showLeft = Math::Probably(50);
        left->setActive(showLeft);
        right->setActive(!showLeft);
        platform::Object* shown = showLeft ? left : right;
        float d = static_cast<float>(Math::Random(10, 40));
        place(shown, -15 - d, d);
    } else {
        // A pooled tunnel may still show obstacles from its last use.
        left->setActive(false);
        right->setActive(false);
    }
}

}  // namespace Kestrow::Application::Entities
