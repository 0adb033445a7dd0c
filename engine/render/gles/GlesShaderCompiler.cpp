/*
 * Turns a pair of GLSL sources into a linked program and the driver's logs into readable lines.
 * BuildGlesProgram compiles both stages, binds the shared attribute slots, links, and frees the
 * stage objects whatever the outcome. Logs from either step pass through FormatShaderLog, which
 * recognises two driver layouts and keeps other lines as they are. The GL calls need a current
 * context, whereas the log parsing is plain text work.
 */
#include "engine/render/gles/GlesShaderCompiler.h"

#include <cctype>
#include <optional>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Takes leading digits off the front of text. With no digit there, text is left unchanged.
std::optional<int> ReadNumber(std::string_view& text) {
    size_t n = 0;
    int value = 0;
    while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) {
        // Digits past the ninth are consumed but not added, so value cannot overflow an int:
        // "1234567890" gives 123456789.
        if (value < 100000000) value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n == 0) return std::nullopt;
    text.remove_prefix(n);
    return value;
}

struct Diagnostic {
    int line = 0;
    std::string severity;  // as the driver wrote it, e.g. "error"; empty if it wrote none
    std::string message;
};

// "<string>:<line>(<col>): <message>" or "<string>:<line>: <message>".
std::optional<Diagnostic> ParseLocation(std::string_view text) {
    // The first number is the source string's index; it is read to get past it and then dropped.
    if (!ReadNumber(text) || text.empty() || text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    auto line = ReadNumber(text);
    if (!line) return std::nullopt;
    // A column in brackets is optional and is not kept.
    if (!text.empty() && text.front() == '(') {
        size_t close = text.find(')');
        if (close == std::string_view::npos) return std::nullopt;
        text.remove_prefix(close + 1);
    }
    if (text.empty() || text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    return Diagnostic{*line, "", std::string(Trim(text))};
}

std::optional<Diagnostic> ParseDiagnostic(std::string_view line) {
    for (std::string_view severity : {"error", "warning"}) {
        // The colon must follow the word directly, so a summary such as "errors found: 2" is not
        // taken for a diagnostic. The size test keeps the index in range.
        if (StartsWithNoCase(line, severity) && line.size() > severity.size() &&
            line[severity.size()] == ':') {
            auto rest = Trim(line.substr(severity.size() + 1));
            auto parsed = ParseLocation(rest);
            // The severity comes from the list above, so "ERROR:" is stored as "error".
            if (parsed) parsed->severity = std::string(severity);
            // A severity without a location yields nothing, and the caller then keeps the whole
            // line as written.
            return parsed;
        }
    }
    return ParseLocation(line);
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating null in this length, so 1 also means an empty log.
    if (length <= 1) return {};
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    if (isProgram) {
        glGetProgramInfoLog(object, length, &written, log.data());
    } else {
        glGetShaderInfoLog(object, length, &written, log.data());
    }
    // The written count leaves out the terminator, so the resize drops it.
    log.resize(static_cast<size_t>(written));
    return log;
}

bool HasWarning(std::string_view log) {
    // 7 is the length of "warning". Adding to i, rather than subtracting from the size, keeps a
    // shorter log from wrapping the unsigned value.
    for (size_t i = 0; i + 7 <= log.size(); ++i) {
        if (StartsWithNoCase(log.substr(i), "warning")) return true;
    }
    return false;
}

GLuint CompileStage(GLenum stage, const std::string& file, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        Log::Error(file + ": the driver could not create a shader object");
        return 0;
    }
    const char* text = source.data();
    // A string_view need not end in a null, so the length is passed explicitly.
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    std::string log = InfoLog(shader, false);
    if (ok != GL_TRUE) {
        auto lines = FormatShaderLog(file, log);
        // A driver may fail without writing a log; this line makes sure the failure is still
        // reported.
        if (lines.empty()) lines.push_back(file + ": error: compilation failed");
        for (const auto& line : lines) Log::Error(line);
        glDeleteShader(shader);
        return 0;
    }
    // A log without a warning from a successful compile is dropped, so driver chatter stays out of
    // the output.
    if (HasWarning(log)) {
        for (const auto& line : FormatShaderLog(file, log)) Log::Warning(line);
    }
    return shader;
}

}  // namespace

std::vector<std::string> FormatShaderLog(std::string_view file, std::string_view infoLog) {
    std::vector<std::string> lines;
    std::string prefix(file);
    size_t start = 0;
    while (start < infoLog.size()) {
        size_t end = infoLog.find('\n', start);
        if (end == std::string_view::npos) end = infoLog.size();
        std::string_view line = Trim(infoLog.substr(start, end - start));
        start = end + 1;
        // Trim does not remove null characters, so a line that starts with one is skipped here.
        if (line.empty() || line.front() == '\0') continue;
        auto parsed = ParseDiagnostic(line);
        if (!parsed) {
            lines.push_back(prefix + ": " + std::string(line));
            continue;
        }
        // For file "a.vert", "ERROR: 0:12: bad" becomes "a.vert:12: error: bad". "0:12(5): error:
        // bad" gives the same line, but there the severity is still part of the message.
        std::string text = prefix + ":" + std::to_string(parsed->line) + ": ";
        if (!parsed->severity.empty()) text += parsed->severity + ": ";
        text += parsed->message;
        lines.push_back(std::move(text));
    }
    return lines;
}

GLuint BuildGlesProgram(std::string_view name, std::string_view vertexSource,
                        std::string_view fragmentSource) {
    std::string base(name);
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, base + ".vert", vertexSource);
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, base + ".frag", fragmentSource);
    // Both stages are compiled before this test, so errors in both show up in one run.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(program, kGlesPositionSlot, "a_Position");
    glBindAttribLocation(program, kGlesUvSlot, "a_UV");
    glBindAttribLocation(program, kGlesColorSlot, "a_Color");
    glLinkProgram(program);
    // The linked program keeps its own executable, so the stage objects can go now, before the
    // link result is known.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(program, true);
        // Link errors belong to neither stage, so they carry the bare name without an extension.
        auto lines = FormatShaderLog(base, log);
        if (lines.empty()) lines.push_back(base + ": error: linking failed");
        for (const auto& line : lines) Log::Error(line);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine
