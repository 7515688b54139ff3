#pragma once

#include <stdexcept>

#include "link/family.h"
#include "pagelogic/kv4410/kv4410_family.h"
#include "pagelogic/kv5820/kv5820_family.h"

namespace varnel {

// Calls `visit` with the trait struct of `family` (Kv4410Family or
// Kv5820Family) and returns what it returns: the one place where a family
// known only at run time meets the code written for each family.
template <typename Visit>
decltype(auto) WithFamily(Family family, Visit&& visit)
{
    switch (family) {
    case Family::Kv4410: return visit(Kv4410Family{});
    case Family::Kv5820: return visit(Kv5820Family{});
    case Family::None: break;
    }
    throw std::invalid_argument("a box of no known family");
}

}  // namespace varnel
