#pragma once
// Connects the VMScript expansion to the running client: the values only the score, the result
// documents, the main window and the script host know, and the text input of the input forms.

namespace velmora {

struct StartupPaths;

namespace data {
class TestData;
}
namespace script {
class ScriptHost;
}

void installVMScript(data::TestData& data, script::ScriptHost& host, const StartupPaths& paths);
// Removes the readers that refer to the run's objects.
void removeVMScript();

} // namespace velmora
