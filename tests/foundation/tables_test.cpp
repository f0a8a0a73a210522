#include <gmock/gmock.h>

#include <limits>
#include <numeric>
#include <random>

#include "foundation/tables/searches.h"
#include "foundation/tables/sorts.h"

namespace dorvinal::testing {
namespace {

using Integers = std::vector<std::int32_t>;
using Reals = std::vector<float>;

Integers countingFrom1(std::size_t count) {
  Integers numbers(count);
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

TEST(Searches, GiveTheMatchOrTheInsertionPosition) {
  const Integers odd{1, 3, 5, 7};
  EXPECT_TRUE(ibnsrc(5, odd).found);
  EXPECT_EQ(ibnsrc(4, odd).position, 3);
  EXPECT_EQ(ibnsrc(9, odd).position, 5);
  EXPECT_EQ(ibnsrc(2, Integers{2, 2, 2, 2}).position, 2);
  EXPECT_EQ(ibsrc(3, Integers{1, -3, 5}).position, 2);
  EXPECT_EQ(inbnsrc(9, Integers{9, 4}, Integers{2, 1}).position, 2);
  EXPECT_TRUE(binsrc("B  ", std::vector<std::string_view>{"A", "B"}).found);
  EXPECT_EQ(rbnsrc(5, Reals{1, 3, 5, 7}), 4);
  EXPECT_EQ(after(3, Reals{1, 3, 5}), 1);
  EXPECT_EQ(after(0.5F, Reals{1, 3, 5}), 0);
}

TEST(Searches, GallopToEitherEndOfARun) {
  const Integers index = countingFrom1(40);
  for (int first = 1; first <= 20; ++first) {
    Reals values(40, 8);
    std::fill(values.begin() + first - 1, values.begin() + first + 19, 7.0F);
    EXPECT_EQ(getbnd(20, 40, index, values, 7, 0.001F), first + 19);
    EXPECT_EQ(getbnd(20, 1, index, values, 7, 0.001F), first);
    EXPECT_EQ(getbnd(first, 20, index, values, 7, 0.001F), 20);
  }
}

Integers descendingByPlainShellSort(const Reals& keys) {
  Integers index = countingFrom1(keys.size());
  for (std::size_t gap = keys.size() / 2; gap > 0; gap /= 2) {
    for (std::size_t i = gap; i < keys.size(); ++i) {
      for (std::size_t j = i; j >= gap && keys[index[j - gap] - 1] < keys[index[j] - 1]; j -= gap) {
        std::swap(index[j - gap], index[j]);
      }
    }
  }
  return index;
}

TEST(Sorts, LeaveEqualKeysAsShellsMethodDoes) {
  std::mt19937 random(1);
  // A power of two with alternating keys is the case that is finished by merging. NaN keys compare with
  // nothing, so Shell's method moves nothing across them.
  for (const auto& [count, nans] : {std::pair{0, 0}, {1, 0}, {37, 0}, {1000, 0}, {2048, 0}, {2048, 5}}) {
    Reals keys(count);
    for (std::size_t at = 0; at < keys.size(); ++at) keys[at] = static_cast<float>(random() % 9 + at % 2 * 5);
    for (int nan = 0; nan < nans; ++nan)
      keys[random() % keys.size()] = std::numeric_limits<float>::quiet_NaN();
    Integers rank(count);
    Integers index(count);
    sortbl(keys, rank, index);
    EXPECT_EQ(index, descendingByPlainShellSort(keys));
    for (int position = 0; const int entry : index) ASSERT_EQ(rank[entry - 1], ++position);
  }
}

TEST(RadixSort, OrdersRealsOfEverySignAndSize) {
  const std::vector<float> keys{1, -0.5F, 3e30F, 1.0000001F, 0, -2e-40F, -300, 256.5F, 1e-40F, -0.50000006F};
  std::vector<std::int32_t> rank(keys.size()), index(keys.size());
  radixSort(keys, rank, index);
  EXPECT_THAT(index, ::testing::ElementsAre(3, 8, 4, 1, 9, 5, 6, 2, 10, 7));
  EXPECT_THAT(rank, ::testing::ElementsAre(4, 8, 1, 3, 6, 7, 10, 2, 5, 9));
}

}  // namespace
}  // namespace dorvinal::testing
