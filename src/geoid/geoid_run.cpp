/*
 * Runs the geoid program as a routine. It checks the argument count, reads the whole model, opens
 * the input, then opens the output, and copies each input line to the output with its height
 * appended and CR LF after it. Each stage returns its own code before the next stage starts, so
 * the output file is never opened while the model or the input cannot be read.
 */
#include "geoid/geoid_run.h"

#include "geoid/geoid_model.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"

namespace geoid {

int runGeoid(const std::vector<std::string>& arguments, std::string& why)
{
    if (arguments.size() != 3) {
        why = "usage: tolv-geoid INPUT OUTPUT MODEL";
        return 2;
    }
    const std::string& inputPath = arguments[0];
    const std::string& outputPath = arguments[1];
    const std::string& modelPath = arguments[2];

    GeoidModel model;
    try {
        // A missing model is reported without a runtime error description. A read that fails after
        // this test is caught below and reported with one.
        if (!rt::fileExists(modelPath)) {
            why = "cannot read the model " + modelPath;
            return 3;
        }
        if (!model.read(rt::readFileBytes(modelPath), why)) {
            why = modelPath + ": " + why;
            return 3;
        }
    } catch (const rt::RuntimeError& e) {
        why = "cannot read the model " + modelPath + ": " + e.description();
        return 3;
    }

    rt::TextFileReader input;
    try {
        if (!rt::fileExists(inputPath)) {
            why = "cannot read the input " + inputPath;
            return 4;
        }
        input.open(inputPath);
    } catch (const rt::RuntimeError& e) {
        why = "cannot read the input " + inputPath + ": " + e.description();
        return 4;
    }

    rt::TextFileWriter output;
    try {
        output.open(outputPath, rt::TextFileWriter::Mode::Output);
    } catch (const rt::RuntimeError& e) {
        why = "cannot write the output " + outputPath + ": " + e.description();
        return 5;
    }
    std::string line, out;
    try {
        for (;;) {
            bool more;
            // This inner handler reports a read failure as an input error (4). Without it, the
            // failure would reach the outer handler and be reported as an output error (5).
            try {
                more = input.readLineRaw(line);
            } catch (const rt::RuntimeError& e) {
                why = "cannot read the input " + inputPath + ": " + e.description();
                return 4;
            }
            if (!more) break;
            out.clear();
            appendGeoidLine(out, line, model);
            out += "\r\n";
            output.writeRaw(out);
        }
        output.close();
    } catch (const rt::RuntimeError& e) {
        why = "cannot write the output " + outputPath + ": " + e.description();
        return 5;
    }
    return 0;
}

}  // namespace geoid
