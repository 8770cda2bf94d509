#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
