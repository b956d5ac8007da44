#pragma once
// The script object "Report" (clsReport): the result documents of the running test as texts.

#include "vbscript/object.h"

namespace velmora::data {
class TestData;
}

namespace velmora::scoring {

// Builds the object over the test data; every member reads the files afresh.
vbs::Ref<vbs::Object> makeReportObject(data::TestData& data);

} // namespace velmora::scoring
