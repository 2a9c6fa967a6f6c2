// The five inputs of the load calculation as one set of named sources, wired to the evaluator's
// arguments %1..%5 in one place: the input panel reads its controls, the house calculator its
// house, and neither numbers the arguments itself.
#pragma once

#include <utility>

#include "calc/load_calculation.h"

namespace varguna {

// Each member is a callable returning the TData the calculation reads for that input (no value
// counts as 0).
template <class Area, class Extra, class Consumers, class Region, class Insulation>
struct TLoadArguments {
    Area area;              // %1 heated area, m2
    Extra extra;            // %2 extra heat-exchange power, kW
    Consumers consumers;    // %3 hot-water consumers
    Region region;          // %4 the region's coefficient
    Insulation insulation;  // %5 the insulation's coefficient
};
template <class Area, class Extra, class Consumers, class Region, class Insulation>
TLoadArguments(Area, Extra, Consumers, Region, Insulation)
    -> TLoadArguments<Area, Extra, Consumers, Region, Insulation>;

template <class Area, class Extra, class Consumers, class Region, class Insulation>
void ConnectLoadArguments(TLoadCalculation& load,
                          TLoadArguments<Area, Extra, Consumers, Region, Insulation> sources) {
    load.SetArgumentSource(1, std::move(sources.area));
    load.SetArgumentSource(2, std::move(sources.extra));
    load.SetArgumentSource(3, std::move(sources.consumers));
    load.SetArgumentSource(4, std::move(sources.region));
    load.SetArgumentSource(5, std::move(sources.insulation));
}

}  // namespace varguna
