// What the frontend tests share at their head: GoogleTest, the support they
// run on, and the names of that support their tests call unqualified.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frontend/word_link_support.h"

using tvtest::Card;
using tvtest::Card_At;
using tvtest::Child_Config;
using tvtest::Child_Result;
using tvtest::Front_Dir;
using tvtest::Lines;
using tvtest::Put_Result;
using tvtest::Result_Lines;
using tvtest::Run_Child;
using tvtest::Run_On_Source;
using tvtest::Sample_Dir;
using tvtest::Warning_Lines;
using tvtest::Word_Dir;
