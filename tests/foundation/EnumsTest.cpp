#include <gtest/gtest.h>
#include "foundation/Enums.h"
TEST(EnumsSmoke, Name) { EXPECT_EQ(tempest::enumName(tempest::CharacterIDs::zorvak1), "zorvak1"); }
