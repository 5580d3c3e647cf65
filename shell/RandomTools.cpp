/*
 * Produces random names, strings, positions and integer splits from a generator the caller passes
 * in, so results depend on that generator's state. The one thing shared between calls is the name
 * source, which SetUserNameSource has to install before CreatRandomUserName can return a name.
 */
#include "shell/RandomTools.h"

#include <algorithm>

#include "shell/MyLog.h"

namespace Framework {
namespace {

RandomTools::UserNameSource& NameSource() {
    // Created on first use, so it can be set even during static initialisation of other code.
    static RandomTools::UserNameSource source;
    return source;
}

}  // namespace

void RandomTools::SetUserNameSource(UserNameSource source) {
    NameSource() = std::move(source);
}

std::string RandomTools::CreatRandomUserName(engine::Random& random) {
    const UserNameSource& source = NameSource();
    const int count = source.Count && source.NameAt ? source.Count() : 0;
    if (count <= 0) {
        MyLog::LogError("UserName table is empty, no random name");
        return {};
    }
    return source.NameAt(random.Range(0, count));
}

int RandomTools::CreatRandomUserAvatar(engine::Random& random) {
    return random.Range(1, 10);
}

void RandomTools::LogEmptyList() {
    MyLog::LogError("GetListItem from an empty list");
}

std::vector<int> RandomTools::RandomSplitInteger(int sum, int count, engine::Random& random) {
    if (count <= 0) return {};
    // Cuts the range 0 to sum at random points and returns the gaps: sum 10, count 3 and cuts 7
    // and 2 sort to 0, 2, 7, 10 and give 2, 5, 3. Equal cuts give a part of 0.
    std::vector<int> cuts{0, sum};
    for (int i = 0; i < count - 1; ++i) cuts.push_back(random.Range(0, sum));
    std::sort(cuts.begin(), cuts.end());
    std::vector<int> parts;
    for (std::size_t i = 1; i < cuts.size(); ++i) parts.push_back(cuts[i] - cuts[i - 1]);
    return parts;
}

std::vector<int> RandomTools::RandomSplitInteger(int sum, int count, int min, engine::Random& random) {
    // Sets min aside for each part and splits the rest: sum 20, count 3, min 2 splits 14, say into
    // 4, 7, 3, and returns 6, 9, 5. Needs sum to be at least count * min.
    std::vector<int> parts = RandomSplitInteger(sum - count * min, count, random);
    for (int& part : parts) part += min;
    return parts;
}

std::vector<int> RandomTools::RandomSplitInteger(int sum, int count, int min, int max,
                                                 engine::Random& random) {
    std::vector<int> parts;
    int rest = sum - count * min;
    for (int i = 0; i < count; ++i) {
        const int part = random.Range(min, std::min(max, rest) + 1);
        parts.push_back(part);
        rest -= part - min;
    }
    return parts;
}

engine::Vector3 RandomTools::RandomPosition(engine::Vector3 origin, engine::Vector2 rangeX,
                                            engine::Vector2 rangeY, engine::Random& random) {
    return origin + engine::Vector3(random.Range(rangeX.x, rangeX.y), random.Range(rangeY.x, rangeY.y), 0);
}

std::string RandomTools::createSmallAbc(engine::Random& random) {
    return std::string(1, static_cast<char>('a' + random.Range(0, 26)));
}

std::string RandomTools::createNum(engine::Random& random) {
    return std::string(1, static_cast<char>('0' + random.Range(0, 10)));
}

std::string RandomTools::CreatRandomStr(int count, engine::Random& random) {
    std::string out;
    // Chooses digit or letter first, then the character, so each position takes two draws and a
    // given digit turns up more often than a given letter.
    for (int i = 0; i < count; ++i)
        out += random.Range(0, 2) == 0 ? createNum(random) : createSmallAbc(random);
    return out;
}

}  // namespace Framework
