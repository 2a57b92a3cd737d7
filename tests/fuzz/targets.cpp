/*
 * Names each fuzz target for the corpus replay; each name is also its corpus folder.
 */
#include "targets.h"

namespace fuzz {

const std::vector<Target>& targets() {
    static const std::vector<Target> all{
        {"numbers", numbers},       {"dates", dates},     {"commafix", commaFix},
        {"periodkeys", periodKeys}, {"percent", percent},
    };
    return all;
}

} // namespace fuzz
