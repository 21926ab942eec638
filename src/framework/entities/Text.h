#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/Node.h"

namespace Kestrow::Entities {

// Fills "^1", "^2", ... placeholders of a template into the node's UI text.
class Text : public Node {
public:
    std::string parameter;

    void SetText(std::string_view text);
    void SetData(const std::vector<int>& values);
    void SetData(const std::vector<std::string>& values);
    void SetValue(std::string_view text);
};

}  // namespace Kestrow::Entities
