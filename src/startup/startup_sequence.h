#pragma once
// The start-up sequence of the client and the host window's load handler.

#include "option_order.h"
#include "startup_hooks.h"
#include "startup_paths.h"
#include "system_values.h"

#include <QString>

namespace velmora {

enum class Configuration { TestClient, ApplicationPlayer };

inline constexpr const char* kApplicationCompileType = "APPLICATION";
inline constexpr const char* kNetworkCompileType = "NETWORK";

struct StartupState {
    Configuration configuration = Configuration::TestClient;
    StartupPaths paths;
    SystemValues system;
    OptionOrder optionOrder{};
    QString definitionCompileType; // the compile-type field of the test definition
    QString compileType;           // gCompileType
    bool showBackground = true;
    bool threeDStyle = false;
    int questionIndex = 9999;
    int slotCount = 9;
};

// The compile type after the start handlers: a script's "APPLICATION" stays, otherwise the
// definition's; the application player always runs "APPLICATION".
QString decideCompileType(Configuration configuration, const QString& scriptValue,
                          const QString& definitionValue);

bool isApplication(const QString& compileType);
bool isNetwork(const QString& compileType);

// Failed: the test could not be prepared or run, or the student was refused (the program exits
// with a failure status).
enum class RunResult { Finished, Cancelled, Failed };

// Runs the host window's load handler and what follows it; returns when the program should end.
RunResult runHostWindow(StartupState& state, frmBackground& host, StartupHooks& hooks);

} // namespace velmora
