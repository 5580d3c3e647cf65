/*
 * Sorts the items, tries page widths of 64, 128, 256 and so on, and keeps the width with the
 * smallest area. Pack reorders the caller's list and writes the positions into it.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <climits>

namespace {

// Fills a shelf from left to right, starts the next one when an item no longer fits, and returns
// the page height. With padding 2 and width 64, items of 30x20 and 30x10 take two shelves: the
// second would end at 34 + 30 + 2 = 66, so it moves to y = 2 + 20 + 2 = 24 and the height is 36.
int PackAtWidth(std::vector<ShelfPacker::Item>& items, int padding, int width) {
    int x = padding, y = padding, shelfHeight = 0;
    for (auto& item : items) {
        // The test on x keeps the first item of a shelf from opening an empty shelf above itself.
        if (x + item.width + padding > width && x > padding) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        item.x = x;
        item.y = y;
        x += item.width + padding;
        shelfHeight = std::max(shelfHeight, item.height);
    }
    return y + shelfHeight + padding;
}

}  // namespace

bool ShelfPacker::Pack(std::vector<Item>& items, int padding, int maxWidth, int& pageWidth, int& pageHeight) {
    // Tallest first means that the first item on a shelf sets its height. The name as last
    // tie-break makes the result independent of the input order when names differ.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.height != b.height) return a.height > b.height;
        if (a.width != b.width) return a.width > b.width;
        return a.name < b.name;
    });
    int widest = 0;
    for (const auto& item : items) widest = std::max(widest, item.width);
    if (widest + 2 * padding > maxWidth) return false;

    long long bestArea = LLONG_MAX;
    int bestWidth = 0;
    for (int width = 64; width <= maxWidth; width *= 2) {
        if (width < widest + 2 * padding) continue;
        const int height = PackAtWidth(items, padding, width);
        const long long area = static_cast<long long>(width) * height;
        // Among equal areas the squarer page wins: fewer huge-aspect textures.
        if (area < bestArea ||
            (area == bestArea && std::abs(width - height) < std::abs(bestWidth - height))) {
            bestArea = area;
            bestWidth = width;
        }
    }
    // No power of two may fit even after the check above: a need of 150 with maxWidth 200 finds
    // 128 too narrow and 256 over the limit.
    if (bestWidth == 0) return false;
    pageWidth = bestWidth;
    // The trials left the items at the positions of the last width tried, so the winner is laid
    // out again.
    pageHeight = PackAtWidth(items, padding, bestWidth);
    return true;
}
