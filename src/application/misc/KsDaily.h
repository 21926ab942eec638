#pragma once

namespace Kestrow::Application::Misc {

// One day of the seven-day check-in.
class KsDaily {
public:
    KsDaily() = default;
    KsDaily(int oid, int type, int num) : oid(oid), type(type), num(num) {}

    int oid = 0;
    int type = 0;
    int num = 0;  // diamonds
    bool hasCheck = false;
    bool isToday = false;
};

}  // namespace Kestrow::Application::Misc
