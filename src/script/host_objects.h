#pragma once
// The named objects of the script layer: the windows' adaptor, Globals, the command object, the
// text and file objects, the objects over the test data and the platform objects. ScriptHost
// gives their factories; objects over data of other layers (Report, System, Score) come from
// those layers through ObjectFactories.

#include "script/control_adaptor.h"
#include "vbscript/object.h"

namespace vbs {
class Engine;
}
namespace velmora::data {
class TestData;
}

namespace velmora::script {

vbs::Ref<vbs::Object> makeGlobalsObject(data::TestData& data);
vbs::Ref<vbs::Object> makeCommandObject(data::TestData& data, vbs::Engine& engine);
vbs::Ref<vbs::Object> makeStringObject();
vbs::Ref<vbs::Object> makeFileObject();
vbs::Ref<vbs::Object> makeFileTemplateObject(vbs::Engine& engine);
vbs::Ref<vbs::Object> makeSessionObject(data::TestData& data);
vbs::Ref<vbs::Object> makeQuestionObject(data::TestData& data);
vbs::Ref<vbs::Object> makeTestPropertyObject(data::TestData& data);
vbs::Ref<vbs::Object> makeInterfaceObject();
vbs::Ref<vbs::Object> makeInputObject();
vbs::Ref<vbs::Object> makeFormObject();
vbs::Ref<vbs::Object> makeFileBrowserObject();
vbs::Ref<vbs::Object> makeScreenObject();
vbs::Ref<vbs::Object> makeClipboardObject();
vbs::Ref<vbs::Object> makeAppObject();

} // namespace velmora::script
