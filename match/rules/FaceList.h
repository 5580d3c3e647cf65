#pragma once

#include <string>

#include "match/rules/IndexList.h"

/// Die faces 1 to 6 in ascending order, as the dice steering prefers them.
using FaceList = IndexList<6>;

/// The faces written as "1,2,5," (each followed by a comma), as the debug log shows them.
inline std::string FaceListText(const FaceList& faces) {
    std::string text;
    for (int face : faces) {
        text += std::to_string(face);
        text += ',';
    }
    return text;
}
