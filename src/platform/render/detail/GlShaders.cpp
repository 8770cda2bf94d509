/*
 * Supplies the GLSL text of four vertex and fragment pairs: lit surfaces, a depth pass for
 * shadows, a sky that fills the screen, and sprites. Within a pair, what the vertex stage sends
 * out must match the fragment stage's inputs in name and type, or linking fails. Uniform names and
 * attribute locations are the contract with the code that uploads the data. Two formulas are
 * written out twice and have to change together: the horizon-to-zenith gradient, used by the sky
 * and by surface reflections, and the fog falloff, used by surfaces and sprites.
 */
#include "platform/render/detail/GlShaders.h"

// Colours come in display (sRGB-like) values. Lighting is done in linear
// light, tone-mapped and brought back to display values; fog is mixed in
// display values last, so far surfaces meet the sky's horizon exactly.

const char* const GlShaders::kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aPaint;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
flat out int vPaint;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // Paint slot 4 is foliage: crowns sway in the wind, more the higher
    // they are, each tree a little out of step with its neighbours.
    if (int(aPaint + 0.5) == 4) {
        float phase = world.x * 0.21 + world.z * 0.17;
        float sway = sin(uTime * 1.3 + phase) * 0.05 + sin(uTime * 2.9 + phase * 2.3) * 0.02;
        world.xz += vec2(sway, sway * 0.6) * clamp(world.y - 2.0, 0.0, 8.0);
    }
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv;
    vColor = aColor;
    vPaint = int(aPaint + 0.5);
    // Pushed along the normal so lit faces do not shadow themselves.
    vShadow = uShadowMatrix * vec4(world.xyz + vNormal * 0.06, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Mode 1 skips the lighting, but every mode ends in the fog mix. uSpotCount and uPointCount must
// stay within the 8 array entries. A spot keeps the cosine of its cone's outer angle in the
// direction's w and that of the inner angle in the radiance's w; the outer one has to be the
// smaller for smoothstep to work. Shadow() treats points outside the map as lit and fades towards
// its border, so no hard edge shows: 0.04 from the border a shadow has 0.04 * 12 = 0.48 of its
// strength.
const char* const GlShaders::kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
flat in int vPaint;
out vec4 fragColor;

uniform int uMode;            // 0 lit, 1 unlit, 2 glass, 3 lit blended
uniform vec4 _Color;
uniform vec4 _Color0;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _EmissionColor;
uniform vec4 _NightEmission;
uniform float _LightSwitch;
uniform float _Glossiness;
uniform float _WorldUV;
uniform float _Waves;
uniform float _Cutoff;
uniform sampler2D _MainTex;

uniform float _IS_DAY;
uniform float uWetness;
uniform float uTime;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunRadiance;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uSpotCount;
uniform vec4 uSpotPositionRange[8];
uniform vec4 uSpotDirectionOuter[8];
uniform vec4 uSpotRadianceInner[8];
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointRadiance[8];
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowTexel;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) {
    // Narkowicz's fit of the ACES curve, then the display's gamma.
    c *= 1.25;
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    return pow(c, vec3(1.0 / 2.2));
}

float Shadow() {
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - 0.0015));
    lit /= 9.0;
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit, fade);
}

vec3 LocalLights(vec3 n, vec3 albedo) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 toLight = uSpotPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float cone = smoothstep(uSpotDirectionOuter[i].w, uSpotRadianceInner[i].w,
                                dot(-l, uSpotDirectionOuter[i].xyz));
        float fall = clamp(1.0 - d / uSpotPositionRange[i].w, 0.0, 1.0);
        sum += uSpotRadianceInner[i].rgb * cone * fall * fall * max(dot(n, l), 0.0);
    }
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fall = clamp(1.0 - d / uPointPositionRange[i].w, 0.0, 1.0);
        sum += uPointRadiance[i] * fall * fall * max(dot(n, l), 0.0);
    }
    return sum * albedo;
}

vec4 BaseColor() {
    vec4 base = vColor;
    if (vPaint == 1) base.rgb *= _Color0.rgb;
    else if (vPaint == 2) base.rgb *= _Color1.rgb;
    else if (vPaint == 3) base.rgb *= _Color2.rgb;
    vec2 uv = _WorldUV > 0.0 ? vWorld.xz / _WorldUV : vUv;
    return base * _Color * texture(_MainTex, uv);
}

vec3 SkyColor(vec3 dir) {
    float t = clamp(dir.y, 0.0, 1.0);
    return mix(uSkyHorizon, uSkyZenith, pow(t, 0.6));
}

/// Sharp highlights of the lamps and headlights on a wet surface.
vec3 WetReflections(vec3 n, vec3 v) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        vec3 h = normalize(toLight / max(d, 1e-4) + v);
        float fall = clamp(1.0 - d / (uPointPositionRange[i].w * 2.5), 0.0, 1.0);
        sum += uPointRadiance[i] * pow(max(dot(n, h), 0.0), 60.0) * fall * 1.5;
    }
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 toLight = uSpotPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        vec3 h = normalize(toLight / max(d, 1e-4) + v);
        float fall = clamp(1.0 - d / uSpotPositionRange[i].w, 0.0, 1.0);
        sum += uSpotRadianceInner[i].rgb * pow(max(dot(n, h), 0.0), 60.0) * fall * 0.6;
    }
    return sum + ToLinear(SkyColor(reflect(-v, n))) * 0.08 * mix(0.3, 1.0, _IS_DAY);
}

float Droplets(vec2 uv) {
    vec2 cell = floor(uv * 18.0);
    vec2 f = fract(uv * 18.0) - 0.5;
    float h = fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
    vec2 offset = vec2(fract(h * 7.0), fract(h * 13.0)) - 0.5;
    float r = length(f - offset * 0.5);
    return smoothstep(0.18 + 0.12 * h, 0.05, r) * step(0.35, h);
}

/// A water surface's normal: a few slow swells crossing each other.
vec3 WaveNormal(vec3 n) {
    vec2 p = vWorld.xz;
    float dx = cos(p.x * 0.9 + uTime * 1.1) * 0.5 + cos((p.x + p.y) * 1.7 - uTime * 1.6) * 0.3 +
               cos(p.x * 4.1 + p.y * 2.3 + uTime * 2.6) * 0.12;
    float dz = cos(p.y * 1.1 - uTime * 0.9) * 0.5 + cos((p.y - p.x) * 1.5 + uTime * 1.3) * 0.3 +
               cos(p.y * 3.7 - p.x * 1.9 - uTime * 2.2) * 0.12;
    return normalize(n + vec3(dx, 0.0, dz) * 0.12 * _Waves);
}

void main() {
    vec4 base = BaseColor();
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    if (_Waves > 0.0) n = WaveNormal(n);
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
    vec3 display;
    float alpha = 1.0;
    if (uMode == 1) {
        display = base.rgb;
        alpha = base.a;
    } else {
        vec3 albedo = ToLinear(base.rgb);
        vec3 sunL = -normalize(uSunDirection);
        float ndl = max(dot(n, sunL), 0.0);
        float shadow = Shadow();
        vec3 ambient = ToLinear(mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5));
        vec3 h = normalize(sunL + v);
        float shininess = mix(8.0, 256.0, clamp(_Glossiness, 0.0, 1.0));
        float specular = pow(max(dot(n, h), 0.0), shininess) * _Glossiness * ndl;
        // Wet ground: darker, and mirror-like for the sky and the lamps.
        float wet = uMode == 0 ? uWetness * smoothstep(0.8, 0.95, n.y) : 0.0;
        albedo *= 1.0 - 0.45 * wet;
        vec3 lit = albedo * (ambient + uSunRadiance * ndl * shadow) + uSunRadiance * specular * shadow;
        lit += LocalLights(n, albedo);
        if (_Waves > 0.0) {
            // Water mirrors the sky, more at a glancing view.
            float fresnel = 0.08 + 0.92 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
            vec3 mirrored = ToLinear(SkyColor(reflect(-v, n))) * mix(0.2, 1.0, _IS_DAY);
            lit = mix(lit, mirrored, clamp(fresnel, 0.0, 0.85)) + uSunRadiance * specular * 2.0;
        }
        if (wet > 0.0) lit += wet * WetReflections(n, v);
        if (uMode == 0 || uMode == 3) {
            lit += ToLinear(_EmissionColor.rgb * vColor.rgb) * _LightSwitch * vColor.a;
            lit += ToLinear(_NightEmission.rgb) * (1.0 - _IS_DAY) * vColor.a;
        }
        alpha = uMode == 3 ? base.a : 1.0;
        if (uMode == 2) {
            float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
            vec3 reflected = ToLinear(SkyColor(reflect(-v, n))) * mix(0.25, 1.0, _IS_DAY);
            float wet = clamp(_Cutoff, 0.0, 1.0) * Droplets(vUv + vec2(0.0, uTime * 0.02));
            lit = mix(lit, reflected, 0.2 + 0.6 * fresnel) + vec3(wet * 0.15);
            alpha = clamp(_Color.a + fresnel * 0.35 + wet * 0.35, 0.0, 1.0);
        }
        display = ToDisplay(lit);
    }
    float fog = exp(-pow(uFogDensity * distance, 2.0));
    display = mix(uFogColor, display, fog);
    fragColor = vec4(display, alpha);
}
)";

// Reads nothing but the position at location 0, the same slot the surface shader uses, so a
// surface mesh can be drawn here with its other attributes ignored. The matrices apply right to
// left: the model matrix takes the vertex to world space first, then uViewProjection takes it to
// the clip space of whatever view is being rendered, which for a shadow map is the light's.
const char* const GlShaders::kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty on purpose: the rasteriser writes depth without help, and no colour output is declared.
// Nothing is discarded or sampled either, so a surface with a partly transparent texture still
// casts the shadow of its whole triangles.
const char* const GlShaders::kShadowFragment = R"(#version 330 core
void main() {}
)";

// Makes one triangle that covers the screen from gl_VertexID alone, so the draw needs three
// vertices and no attributes. Vertex 0 lands at (-1,-1), vertex 1 at (3,-1) and vertex 2 at
// (-1,3); the parts beyond 1 are clipped, and there is no diagonal seam as with two triangles.
// With z and w both 1 the sky sits exactly on the far plane, so if depth testing is on, the
// comparison must let equal depths pass for it to show over a depth buffer cleared to 1.
const char* const GlShaders::kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds each pixel's view ray by taking its near and far points back to world space and
// subtracting them, which cancels the camera's position. Both sides of the horizon start from
// uSkyHorizon at dir.y = 0, so they join without a step, and the haze is complete at dir.y =
// -0.125. The sun is a tight disc (power 900) plus a wide halo (power 12). Stars take about 1 cell
// in 400, since the hash must reach 0.9975, and brighten with height: at dir.y = 0.1 a star adds
// 0.8 * 0.3 = 0.24.
const char* const GlShaders::kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunRadiance;
uniform vec4 uTint;
uniform float _IS_DAY;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = clamp(dir.y, 0.0, 1.0);
    vec3 sky = mix(uSkyHorizon, uSkyZenith, pow(t, 0.6));
    // Below the horizon the city's haze.
    sky = dir.y < 0.0 ? mix(uSkyHorizon, uFogColor, clamp(-dir.y * 8.0, 0.0, 1.0)) : sky;
    float sunAmount = max(dot(dir, -normalize(uSunDirection)), 0.0);
    float sunLit = clamp(dot(uSunRadiance, vec3(0.33)), 0.0, 1.0);
    sky += vec3(1.0, 0.92, 0.75) * (pow(sunAmount, 900.0) * 2.0 + pow(sunAmount, 12.0) * 0.18) * sunLit;
    if (_IS_DAY < 0.5 && dir.y > 0.05) {
        vec3 cell = floor(dir * 260.0);
        float star = step(0.9975, Hash(cell));
        sky += vec3(star * 0.8 * clamp(dir.y * 3.0, 0.0, 1.0));
    }
    fragColor = vec4(sky * uTint.rgb, 1.0);
}
)";

// Positions arrive already in world space, so there is no model matrix, and vWorld is passed on
// for the fog distance. The attribute layout differs from the surface shader's: here location 1 is
// the texture coordinate and location 2 the colour, so the two vertex formats cannot be swapped.
const char* const GlShaders::kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Kind 0 fades its alpha across u, from none at 0 and 1 to full at 0.5, so u = 0.25 gives half.
// Kind 2 reads no texture and returns before the fog. It multiplies its strength into the colour
// and writes alpha 1, which suits additive blending; under ordinary alpha blending the quad would
// show as a dark square. At a flare's centre the strength is 1 + 0.5 + 0.25 = 1.75 times the
// vertex alpha, and at the middle of an edge it has dropped to about 0.04.
const char* const GlShaders::kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
uniform int uKind;   // 0 particle, 1 line, 2 flare
uniform vec4 uTint;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
void main() {
    vec4 c = vColor * uTint;
    if (uKind == 0) {
        c *= texture(uTexture, vUv);
        c.a *= 1.0 - abs(vUv.x * 2.0 - 1.0);
    } else if (uKind == 1) {
        c *= texture(uTexture, vUv);
    } else {
        vec2 p = vUv * 2.0 - 1.0;
        float r2 = dot(p, p);
        float glow = exp(-r2 * 5.0) + 0.5 * exp(-r2 * 40.0);
        float rays = exp(-abs(p.x * p.y) * 90.0) * exp(-r2 * 2.0) * 0.25;
        float a = clamp((glow + rays) * c.a, 0.0, 2.0);
        fragColor = vec4(c.rgb * a, 1.0);
        return;
    }
    float fog = exp(-pow(uFogDensity * length(uCameraPosition - vWorld), 2.0));
    fragColor = vec4(mix(uFogColor, c.rgb, fog), c.a);
}
)";
