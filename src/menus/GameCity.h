#pragma once

/// A city of the catalogue (data asset).
class GameCity {};
