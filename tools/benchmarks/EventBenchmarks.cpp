// Cost of one event dispatch to the handlers a busy event has during a battle.

#include "shell/core/EventManager.h"
#include "shell/core/Enums.h"
#include "shell/core/EventName.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Handler that adds up the third argument of each event it receives. With -3 dispatched there, the
// sum shows how many events arrived.
struct Listener {
    int64_t Sum = 0;
    void OnAttrChange(const game::EventArg& arg) { Sum += arg.Get<int>(2); }
};

void BM_EventDispatch(benchmark::State& state) {
    constexpr int Handlers = 10;
    // Sized once and never grown, because the bus is given the address of each element.
    std::vector<Listener> listeners(Handlers);
    game::EventManager& bus = game::EventManager::Instance();
    for (Listener& listener : listeners) bus.Binding(game::EventName::AttrChange, &listener, &Listener::OnAttrChange);
    for (auto _ : state)
        bus.Dispatch(game::EventName::AttrChange, game::ECharactorType::Player, game::EAttrType::Hp, -3);
    // Unbound before the vector goes out of scope, since the bus outlives this function.
    for (Listener& listener : listeners) bus.Unbinding(game::EventName::AttrChange, &listener, &Listener::OnAttrChange);
    benchmark::DoNotOptimize(listeners.front().Sum);
    // After 1000 iterations the first listener must hold -3000.
    if (listeners.front().Sum != -3 * int64_t(state.iterations())) state.SkipWithError("a handler was missed");
}
BENCHMARK(BM_EventDispatch)->Unit(benchmark::kNanosecond);

}  // namespace
