// Cost of drawing a combatant's portrait the first time the battle shows it: a normal enemy, the
// richest boss (seven layers over a shadow and a glow) and a hero, each rasterised afresh at the
// battle's 320 pixels; and the boss at the hero carousel's half size.

#include "SpriteRaster.h"

namespace {

constexpr int BattleSide = 320;
constexpr int SmallSide = 160;

void BM_PortraitRaster(benchmark::State& state, const char* sprite, int side) {
    benchmarks::TimeSpriteRaster(state, "Charactor", sprite, side, side);
}
BENCHMARK_CAPTURE(BM_PortraitRaster, Enemy320, "Charactor7", BattleSide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PortraitRaster, Boss320, "Charactor24", BattleSide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PortraitRaster, Hero320, "Player1", BattleSide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PortraitRaster, Boss160, "Charactor24", SmallSide)->Unit(benchmark::kMillisecond);

}  // namespace
