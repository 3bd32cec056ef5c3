#pragma once

#include "common/ExportGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

/// Expects the statement to throw what a host would see as `code`.
#define EXPECT_ERROR(statement, code) EXPECT_EQ(ZCommon::errorOf([&] { statement; }), int32_t{code}) << #statement
