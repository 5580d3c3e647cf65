#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "shell/MyScrollView.h"
#include "shell/ScrollData.h"

namespace Framework {

/// A recycling scroll list over items of type T, split into groups (scrollDatas), each optionally
/// under a title. Fill it with CreatData, set SetItemDataAction, then Refresh.
template <typename T>
class MyScrollViewBase : public engine::Cloneable<MyScrollViewBase<T>, MyScrollView> {
public:
    /// Fills a cell; a null item means the place is empty (past the end of its group).
    std::function<void(engine::GameObject* cell, const T* item)> SetItemDataAction;
    std::vector<ScrollData<T>> scrollDatas;

    MyScrollViewBase() = default;
    /// A copy keeps the settings; its data and actions start empty.
    MyScrollViewBase(const MyScrollViewBase& other)
        : engine::Cloneable<MyScrollViewBase<T>, MyScrollView>(other) {}

    /// Appends a group holding a copy of `list`.
    void CreatData(const std::vector<T>& list) {
        ScrollData<T> group;
        group.ListData = list;
        scrollDatas.push_back(std::move(group));
        this->CountRows();
    }
    /// Appends a group of the dictionary's values, in key order.
    template <typename K>
    void CreatData(const std::map<K, T>& dic) {
        std::vector<T> values;
        values.reserve(dic.size());
        for (const auto& [key, value] : dic) values.push_back(value);
        CreatData(values);
    }

protected:
    int32_t GroupCount() const override { return static_cast<int32_t>(scrollDatas.size()); }
    int32_t GroupItemCount(int32_t group) const override {
        return static_cast<int32_t>(scrollDatas[static_cast<size_t>(group)].ListData.size());
    }
    int32_t GroupColCount(int32_t group) const override {
        return scrollDatas[static_cast<size_t>(group)].AllColCount;
    }
    void SetGroupColCount(int32_t group, int32_t count) override {
        scrollDatas[static_cast<size_t>(group)].AllColCount = count;
    }
    void SetCellData(engine::GameObject* cell, int32_t group, int32_t index) override {
        if (!SetItemDataAction) return;
        const T* item = index >= 0
                            ? &scrollDatas[static_cast<size_t>(group)].ListData[static_cast<size_t>(index)]
                            : nullptr;
        SetItemDataAction(cell, item);
    }
};

}  // namespace Framework
