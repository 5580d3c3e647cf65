#pragma once

#include "economy/SeaSonInfo.h"
#include "shell/MyScrollViewBase.h"

class UISeaSonView;

/// The season ranking's recycling list: one row per entry, in rank order.
class SeaSonScrollView : public engine::Cloneable<SeaSonScrollView, Framework::MyScrollViewBase<SeaSonInfo>> {
public:
    static void RegisterType();

    /// Rebuilds the list from the season's entries in their present order and lays it out again;
    /// each cell is filled through its SeaSonItem.
    void Init(UISeaSonView* view);

    /// The entries the list shows, in order.
    const std::vector<SeaSonInfo>* Entries() const;
};
