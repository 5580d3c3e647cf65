/*
 * Races eight threads for the first instance, then checks that a reset leads to a newly built
 * object. The evidence is a counter bumped by the constructor, so it is zeroed only after the old
 * instance is dropped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "shell/Singleton.h"

namespace {

std::atomic<int> gConstructions{0};

class CountedSystem : public Framework::Singleton<CountedSystem> {
  public:
    int value = 0;

  private:
    friend class Framework::Singleton<CountedSystem>;
    CountedSystem() { ++gConstructions; }
};

TEST(SingletonTest, ConcurrentFirstUseBuildsOneInstance) {
    CountedSystem::ResetInstance();
    gConstructions = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element without a lock or a
    // reallocation.
    std::vector<CountedSystem*> seen(8);
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &CountedSystem::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(gConstructions.load(), 1);
    EXPECT_EQ(std::set<CountedSystem*>(seen.begin(), seen.end()).size(), 1u);

    CountedSystem::Instance().value = 5;
    CountedSystem::ResetInstance();
    EXPECT_FALSE(CountedSystem::HasInstance());
    EXPECT_EQ(CountedSystem::Instance().value, 0);
    EXPECT_EQ(gConstructions.load(), 2);
    CountedSystem::ResetInstance();
}

}  // namespace
