#pragma once
// Writes what the canvas shows to DIR/NAME.png and prints the path; every set of gallery pictures
// saves its shots through this.

#include "engine/core/Log.h"
#include "engine/render/Pixmap.h"
#include "engine/widgets/UICanvas.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

/// Whether the picture was written; a failure is logged.
inline bool WriteCanvasPicture(const std::filesystem::path& folder, std::string_view name) {
    const std::string path = (folder / (std::string(name) + ".png")).string();
    if (!eng::SavePng(eng::UICanvas::Instance().Capture(), path)) {
        eng::Log::Error("gallery: could not write {}", path);
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}
