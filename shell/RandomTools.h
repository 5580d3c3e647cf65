#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"

namespace Framework {

/// Random picks over the process-wide generator (or a given one, for tests and the simulator).
class RandomTools {
  public:
    /// Where CreatRandomUserName reads the UserName table: its row count and the name of a row.
    /// The boot code sets it once the configuration tables are loaded.
    struct UserNameSource {
        std::function<int()> Count;
        std::function<std::string(int)> NameAt;
    };
    static void SetUserNameSource(UserNameSource source);

    /// The name of a uniformly chosen row of the UserName table; empty (and logged) when the
    /// table is missing or empty.
    static std::string CreatRandomUserName(engine::Random& random = engine::Random::Global());
    /// A uniform avatar index from 1 to 9.
    static int CreatRandomUserAvatar(engine::Random& random = engine::Random::Global());

    /// A uniformly chosen element; a value-initialised T (and an error line) for an empty list.
    template <class T>
    static T GetListItem(const std::vector<T>& list, engine::Random& random = engine::Random::Global());
    /// Up to `num` elements drawn without replacement, in drawing order.
    template <class T>
    static std::vector<T> GetListItems(const std::vector<T>& list, int num,
                                       engine::Random& random = engine::Random::Global());

    /// `count` non-negative parts adding up to `sum`, split at uniform cut points.
    static std::vector<int> RandomSplitInteger(int sum, int count,
                                               engine::Random& random = engine::Random::Global());
    /// The same, each part at least `min`.
    static std::vector<int> RandomSplitInteger(int sum, int count, int min,
                                               engine::Random& random = engine::Random::Global());
    /// `count` parts from `min` up to `max`, each drawn from what the earlier parts left over.
    static std::vector<int> RandomSplitInteger(int sum, int count, int min, int max,
                                               engine::Random& random = engine::Random::Global());

    /// Swaps every element with one at a uniform position.
    template <class T>
    static void RandomSort(std::vector<T>& list, engine::Random& random = engine::Random::Global()) {
        RandomSortT(std::span<T>(list), random);
    }
    template <class T>
    static void RandomSortT(std::span<T> items, engine::Random& random = engine::Random::Global());

    /// `origin` moved by a uniform x in [rangeX.x, rangeX.y] and y in [rangeY.x, rangeY.y].
    static engine::Vector3 RandomPosition(engine::Vector3 origin, engine::Vector2 rangeX,
                                          engine::Vector2 rangeY,
                                          engine::Random& random = engine::Random::Global());

    /// A letter "a" to "z".
    static std::string createSmallAbc(engine::Random& random = engine::Random::Global());
    /// A digit "0" to "9".
    static std::string createNum(engine::Random& random = engine::Random::Global());
    /// `count` characters, each a digit or a letter with equal chance.
    static std::string CreatRandomStr(int count, engine::Random& random = engine::Random::Global());

  private:
    static void LogEmptyList();
};

template <class T>
T RandomTools::GetListItem(const std::vector<T>& list, engine::Random& random) {
    if (list.empty()) {
        LogEmptyList();
        return T{};
    }
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

template <class T>
std::vector<T> RandomTools::GetListItems(const std::vector<T>& list, int num, engine::Random& random) {
    std::vector<T> pool(list);
    std::vector<T> picked;
    for (int i = 0; i < num && !pool.empty(); ++i) {
        const auto at = pool.begin() + random.Range(0, static_cast<int>(pool.size()));
        picked.push_back(std::move(*at));
        pool.erase(at);
    }
    return picked;
}

template <class T>
void RandomTools::RandomSortT(std::span<T> items, engine::Random& random) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        using std::swap;
        swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(random.Range(0, n))]);
    }
}

}  // namespace Framework
