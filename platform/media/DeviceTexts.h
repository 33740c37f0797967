#pragma once

#include <string>

// The device's own texts for what went wrong while opening a clip, in the user's language.
namespace platform::device_texts {

std::string noFileName();
std::string fileNotFound(const std::string& path);
std::string accessDenied(const std::string& path);
std::string isFolder(const std::string& path);
std::string notRegularFile(const std::string& path);
std::string emptyFile(const std::string& path);
std::string notAClip(const std::string& path);
std::string damagedClip(const std::string& path);
std::string readFailed(const std::string& path);
std::string outOfMemory(const std::string& path);
std::string unsupportedFormat(const std::string& path);
std::string noPictureOrSound(const std::string& path);
std::string noVideoDecoder(const std::string& codec, const std::string& path);
std::string noAudioDecoder(const std::string& codec, const std::string& path);
std::string noShowableFrame(const std::string& path);
std::string noPlayableSound(const std::string& path);

// The text for an FFmpeg or system error code met while opening `path`;
// empty for codes the device has no text for.
std::string forOpenFailure(int errorCode, const std::string& path);

}  // namespace platform::device_texts
