#include "cli/DecisionJson.h"

namespace vadro::cli {

nlohmann::ordered_json ReferenceJsonMember(const std::vector<double>& levels)
{
    nlohmann::ordered_json member = {{"reference", nullptr}};
    if (!levels.empty())
        member["reference"] = levels;
    return member;
}

} // namespace vadro::cli
