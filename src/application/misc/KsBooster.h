#pragma once

#include <string>

namespace Kestrow::Application::Misc {

// One permanent booster card: type 1 raises gains, type 2 lowers ball prices, by num percent.
class KsBooster {
public:
    KsBooster() = default;
    KsBooster(int oid, std::string name, int type, int num, int price, std::string desc)
        : oid(oid),
          name(std::move(name)),
          type(type),
          num(num),
          price(price),
          weight(price),
          desc(std::move(desc)) {}

    int oid = 0;
    std::string name;
    int type = 0;
    int num = 0;    // percent
    int price = 0;  // diamonds
    bool current = false;
    bool buyed = false;
    int weight = 0;  // sort key
    std::string desc;

    // 1 or -1, never 0: orders by weight, then type, ascending.
    int CompareTo(const KsBooster& other) const;
    bool operator<(const KsBooster& other) const { return CompareTo(other) < 0; }
};

}  // namespace Kestrow::Application::Misc
