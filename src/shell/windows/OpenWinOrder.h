#pragma once
// A request to open a window: waiting in the window manager's queue while a template loads, or
// kept by a window as its back order, the window to bring back when it hides.

#include "shell/core/Enums.h"
#include "shell/core/EventArg.h"

#include <memory>
#include <string>

namespace game {

struct OpenWinOrder;
/// A back order, or none.
using BackOrder = std::shared_ptr<const OpenWinOrder>;

struct OpenWinOrder {
    std::string winName;
    EOpenType openType = EOpenType::Main;
    EventArg openData;
    BackOrder backOrder;
    /// The window that closed itself to make way for this one, and its layer: opened again when
    /// this one cannot be made. Empty when none did.
    std::string madeWayBy;
    EOpenType madeWayLayer = EOpenType::Main;
};

/// A back order that reopens `winName` through the layer call `openType`, without data.
inline BackOrder MakeBackOrder(std::string winName, EOpenType openType) {
    return std::make_shared<const OpenWinOrder>(OpenWinOrder{std::move(winName), openType, {}, nullptr, {}, EOpenType::Main});
}

}  // namespace game
