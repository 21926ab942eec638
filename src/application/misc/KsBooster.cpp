/*
 * Orders boosters by weight first; type is compared only between two equal weights.
 */
#include "application/misc/KsBooster.h"

namespace Kestrow::Application::Misc {

int KsBooster::CompareTo(const KsBooster& other) const {
    if (other.weight < weight) return 1;
    if (other.weight == weight && other.type < type) return 1;
    return -1;
}

}  // namespace Kestrow::Application::Misc
