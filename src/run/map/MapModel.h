#pragma once
// The map of the current run: a tower of stairs, each a short row of rooms, with the current map
// (1 to 3) and the stair whose rooms can be chosen next. It builds the fourteen-stair tower of maps
// 1 and 2 from a shuffled pile of room types, under rules that keep springs, shops and elite fights
// from following rooms of their own kind, and the five-stair summit of map 3. The map window reads
// everything it shows from here.
//
// The stairs are the model's own: saving copies them into the record and loading copies them back,
// so the record never shares a stair with the live map. The one change between saves, the room
// chosen on a stair, is written to both at once.

#include "shell/core/Enums.h"
#include "shell/core/ModelBase.h"
#include "shell/save/GameData.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace eng {
class Random;
}

namespace game {

class MapModel : public ModelBase {
public:
    /// How many rooms of each type (by EMapCellType value) the pile of a fourteen-stair map holds.
    static constexpr std::array<int, 5> CellTypeCounts = {3, 9, 3, 15, 5};
    /// The summit's stairs, one room each, from the bottom.
    static constexpr std::array<EMapCellType, 5> FinalMapCells = {
        EMapCellType::Spring, EMapCellType::NormalEnemy, EMapCellType::Shop, EMapCellType::EliteEnemy,
        EMapCellType::BossEnemy};
    /// The fixed stairs of a fourteen-stair map.
    static constexpr int TreasureStair = 7;
    static constexpr int RestStair = 12;
    static constexpr int LastStair = 11;

    /// The current map, 1 to 3. Set it through SetMapID, which tells the windows.
    int mapID = 1;
    /// The stair whose rooms can be chosen next; a room of stair k is played with k + 1 here.
    int stairIndex = 0;
    /// Set by every generation; the map window rebuilds its stairs when it finds it set, and
    /// clears it.
    bool MapChange = true;
    /// Runs the room the player entered: the run's state machine stands behind it.
    std::function<void(EMapCellType)> EnterRoom;

    void Initialize() override {}

    int MapID() const { return mapID; }
    /// Stores the map here and in the record, then sends "OnMapChange".
    void SetMapID(int value);
    int StairIndex() const { return stairIndex; }
    /// Stores the stair here and in the record, then sends "OnStairChange".
    void SetStairIndex(int value);

    /// A new run: the bottom of map 1 and a new map.
    void ResetMap();
    /// Continue: the map, its stairs and the stair from the record; a new run's map without a
    /// saved run.
    void LoadMap();
    /// The stairs into the record, bottom first, as copies.
    void SaveMap();

    /// A new fourteen-stair map; stairs already made keep their chosen room until it is chosen
    /// again.
    void GenerateMap();
    /// The summit: five stairs of one room each.
    void GenerateFinalMap();

    /// Rooms on a stair of a fourteen-stair map: 1 on the last, 2 on the first and the rest stair,
    /// else 3 on odd stairs and 4 on even ones.
    static int GetStairCellCount(int nStairIndex);
    int GetMapStairCount() const { return int(mMapData.size()); }
    /// The stair, or none when it does not exist.
    const StairData* GetMapStairData(int nStairIndex) const;
    /// The room's type; NormalEnemy for a stair or room that does not exist.
    EMapCellType GetMapCellType(int nStairIndex, int nCellIndex) const;
    /// The room chosen on the stair; -1 for a stair below the first or one that does not exist.
    int GetSelectCellIndex(int nStairIndex) const;
    EMapCellType GetCurMapCellType() const;

    /// The player enters room c of stair n: the next stair opens, the choice is kept, and the room
    /// runs.
    void SelectCell(int nStairIndex, int nCellIndex);

    // The steps of generation, open for tests that set the pile up by hand.
    /// Puts every room of a type still counted for this generation onto the pile, once.
    void AddMapCellType(EMapCellType type);
    /// Fills a stair from the pile's top, replacing a spring, shop or elite that the stair below
    /// would lead into from a room of its own type.
    void SetStairCellType(int nStairIndex);
    /// The first pile entry of a type outside the set, taken from the pile; when there is none, a
    /// random type outside the set that was never on the pile (NormalEnemy if every type is in it).
    EMapCellType ChooseNotMatch(std::initializer_list<EMapCellType> avoid);
    /// The draw pile, its top first.
    std::vector<EMapCellType>& Pile() { return tempMapCellTypeList; }
    /// How many rooms generation invented because the pile held nothing that fitted.
    int FallbackCount() const { return mFallbackCount; }
    /// The stair to fill by hand, made empty if it is missing.
    StairData& Stair(int nStairIndex) { return mMapData[nStairIndex]; }

private:
    static eng::Random& RunRandom();
    /// Empties the rooms of stairs 0 to count - 1, keeping their chosen room, and drops the rest.
    void PrepareStairs(int count);
    void Fill(int nStairIndex, std::initializer_list<EMapCellType> cells);
    void TakeTop(int nStairIndex);

    std::array<int, 5> cacheCellTypeCountList{};
    std::vector<EMapCellType> tempMapCellTypeList;
    std::map<int, StairData> mMapData;
    int mFallbackCount = 0;
};

}  // namespace game
