#pragma once

#include "framework/Node.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Ui {

// The red dot on a button: a count, a plain dot (-1) or nothing (0).
class UiBadge : public Node {
public:
    static constexpr int kMaxShown = 99;  // larger counts read "99+"

    Entities::Text* label = nullptr;

    void SetCount(int count);
    int GetCount() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace Kestrow::Application::Ui
