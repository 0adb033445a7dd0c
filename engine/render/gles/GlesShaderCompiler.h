#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Attribute slots bound in every program, so one vertex layout serves them all.
constexpr GLuint kGlesPositionSlot = 0;
constexpr GLuint kGlesUvSlot = 1;
constexpr GLuint kGlesColorSlot = 2;

/// Compiles and links; logs every diagnostic as "<name>.vert:LINE: ..." / "<name>.frag:LINE:
/// ...". Returns 0 on failure, with nothing left allocated.
GLuint BuildGlesProgram(std::string_view name, std::string_view vertexSource,
                        std::string_view fragmentSource);

/// Rewrites a driver info log ("0:12(5): error: ..." or "ERROR: 0:12: ...") into one line per
/// diagnostic, prefixed with the file name and line.
std::vector<std::string> FormatShaderLog(std::string_view file, std::string_view infoLog);

}  // namespace engine
