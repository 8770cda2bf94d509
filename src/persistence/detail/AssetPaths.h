#pragma once
#include <string>
#include <string_view>

/// How the catalogue's assets are named: by their content path without
/// ".json" (the key they are loaded and cached under), and by the last part
/// of it (an asset's default name).
namespace AssetPaths {

/// "catalogue/shop/rescue_pack.json" and "catalogue/shop/rescue_pack" both
/// give "catalogue/shop/rescue_pack".
std::string Key(std::string_view path);
/// The part after the last '/': "rescue_pack".
std::string BaseName(const std::string& path);

}  // namespace AssetPaths
