/*
 * Hands pointer events and local ticks straight to the headless host, unchanged.
 */
#include "Seat.h"

#include "engine/host/HeadlessHost.h"

namespace playtest {

void HeadlessSeat::Inject(const eng::PointerEvent& event) { mHost.Inject(event); }
void HeadlessSeat::SetLocalTicks(int64_t ticks) { mHost.SetLocalTicks(ticks); }

}  // namespace playtest
