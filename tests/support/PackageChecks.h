#pragma once

#include <gtest/gtest.h>

#include <string_view>

namespace ZolvyTest {

/// Checks a saved package by its text alone: no two names are equivalent, each part has a content type, each Override,
/// relationship, Source and link names a part, and each page and dictionary is related to the resources that it names.
testing::AssertionResult isValidPackage(std::string_view zip);

} // namespace ZolvyTest
