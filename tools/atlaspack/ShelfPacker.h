#pragma once

#include <string>
#include <vector>

// Places rectangles on a page in shelves (rows), tallest first, keeping `padding` pixels around and
// between them. The page width is the power of two up to maxWidth that gives the smallest page.
class ShelfPacker {
public:
    struct Item {
        std::string name;
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
    };

    // False when an item is wider than maxWidth allows.
    static bool Pack(std::vector<Item>& items, int padding, int maxWidth, int& pageWidth, int& pageHeight);
};
