// serializer-codegen OUTDIR: writes the generated helper of each marked record of the game into
// OUTDIR, one header per record, named by the generator's file-name rule.

#include "serializer/CodeGenerator.h"
#include "serializer/Shared.h"
#include "shell/save/GameData.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: serializer-codegen OUTDIR\n";
        return 2;
    }
    using namespace serialization;
    try {
        ConstMgr::SetAssetPath(std::filesystem::current_path().string());
        // C++ cannot list the types of a program: the game's marked records are named here.
        const std::vector<const TypeInfo*> records{&TypeOf<game::GameData>(), &TypeOf<game::StairData>(),
                                                   &TypeOf<game::CardData>(), &TypeOf<game::ShopCardCost>(),
                                                   &TypeOf<game::BattleReward>()};
        const auto written = CodeGenerator::GenerateSerializationCodeForAllTypePossible(argv[1], records, {"shell/save/GameData.h"});
        return written.size() == records.size() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "serializer-codegen: " << e.what() << "\n";
        return 1;
    }
}
