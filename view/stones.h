#pragma once

#include <QVector4D>
#include <string>

#include "platform/scene/scene_object.h"
#include "rules/board.h"

namespace view {

inline const QVector4D NeutralStoneColor{0.752941f, 0.752941f, 0.752941f, 1.0f};
inline const QVector4D HoverGlowColor{1.0f, 1.0f, 1.0f, 1.0f};
inline const QVector4D NoGlowColor{0.0f, 0.0f, 0.0f, 1.0f};

struct CellCoord {
    int x, y, z;
    bool operator==(const CellCoord&) const = default;
};

// "S" and the digits of x, y and z: S111 … S444.
std::string StoneName(int x, int y, int z);

// Only stones have names beginning with a capital S.
bool isStoneName(const std::string& name);

// x, y and z from the second, third and fourth characters of a stone's name.
CellCoord decodeStoneName(const std::string& name);

rules::Cell& cellOfStone(rules::Board& board, const scene::SceneObject& stone);

}  // namespace view
