#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/material.h"

/// Makes run-time materials work with either family of shaders: the render pipeline's ("_BaseColor", "_BaseMap") or
/// the basic set with its classic property names ("_Color", "_MainTex"). Stateless.
namespace ShaderCompat {

inline constexpr std::string_view VESK_LIT = Tervane::ShaderNames::Lit;
inline constexpr std::string_view VESK_UNLIT = Tervane::ShaderNames::Unlit;

/// The pipeline's shader, or else the nearest basic one.
const Tervane::Shader* Lit();
const Tervane::Shader* Unlit();
bool IsVESKLit(const Tervane::Shader* shader);

// These use the pipeline's property where the material has it, else the classic one.
void SetColor(Tervane::Material& mat, Tervane::Color color);
void SetSmoothness(Tervane::Material& mat, float value);
std::shared_ptr<const Tervane::Texture> GetMainTexture(const Tervane::Material& mat);
/// A null texture changes nothing.
void SetMainTexture(Tervane::Material& mat, const std::shared_ptr<const Tervane::Texture>& tex);

/// Sets colour, smoothness, blending and, unless it is null, the texture.
void ConfigureLitMaterial(Tervane::Material& mat, Tervane::Color color, float smoothness, bool transparent,
                          const std::shared_ptr<const Tervane::Texture>& mainTexture);

/// Makes the material drop what is less opaque than `cutoff`.
void ConfigureCutout(Tervane::Material& mat, float cutoff);

}  // namespace ShaderCompat
