#include "tools/help_compiler/context_names.h"

#include <charconv>
#include <regex>
#include <string>

ContextNames ParseContextNames(std::string_view header) {
    static const std::regex kDeclaration(R"(\b(hc[A-Za-z0-9_]+)\s*=\s*([0-9]{1,5})\s*;)");
    ContextNames names;
    const std::string text(header);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kDeclaration);
         it != std::sregex_iterator(); ++it) {
        const std::string digits = (*it)[2].str();
        unsigned value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (value <= 0xFFFF) names.emplace((*it)[1].str(), uint16_t(value));
    }
    return names;
}
