/*
 * Defines mpg123_new itself, so that calls to that name land here; the wrapper finds the next
 * definition through dlsym, lets it create the handle and then sets the quiet flag on it. Both
 * lookups are done once, on first use, and shared with active().
 */
#include "engine/audio/QuietMp3Decoder.h"

#include <dlfcn.h>
#include <mpg123.h>

namespace {

using NewFunction = mpg123_handle* (*)(const char*, int*);
using ParamFunction = int (*)(mpg123_handle*, enum mpg123_parms, long, double);

NewFunction realNew()
{
    static const auto function = reinterpret_cast<NewFunction>(dlsym(RTLD_NEXT, "mpg123_new"));
    return function;
}

ParamFunction realParam()
{
    // mpg123.h names the current entry point through a macro; the symbol is the same.
    static const auto function = reinterpret_cast<ParamFunction>(dlsym(RTLD_NEXT, "mpg123_param2"));
    return function;
}

} // namespace

extern "C" mpg123_handle* mpg123_new(const char* decoder, int* error)
{
    const NewFunction create = realNew();
    if (!create) {
        if (error)
            *error = MPG123_ERR;
        return nullptr;
    }
    mpg123_handle* handle = create(decoder, error);
    // MPG123_ADD_FLAGS keeps the flags already set. Without the parameter function the handle is
    // returned as it is.
    if (handle && realParam())
        realParam()(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    return handle;
}

namespace eng {

bool QuietMp3Decoder::active()
{
    return realNew() && realParam();
}

} // namespace eng
