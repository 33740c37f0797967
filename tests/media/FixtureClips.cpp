#include "FixtureClips.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <stdexcept>

namespace media_test {

namespace {

const QString splitPicture = "color=c=red:s=80x120:r=15:d=1,pad=160:120:0:0:color=blue";
const QString tone = "sine=frequency=440:sample_rate=22050:duration=1";

struct Recipe {
  QString fileName;
  QStringList arguments;         // between the inputs and the output file
  QString picture;               // lavfi source, or empty for none
  QString sound;                 // lavfi source, or empty for none
  QStringList pictureOptions{};  // before the picture source
};

Recipe recipeFor(Clip clip) {
  switch (clip) {
    case Clip::CinepakWithPcm:
      return {"cinepak.avi", {"-c:v", "cinepak", "-c:a", "pcm_s16le"}, splitPicture, tone};
    case Clip::MicrosoftVideo1WithImaAdpcm:
      return {
          "msvideo1.avi", {"-c:v", "msvideo1", "-pix_fmt", "rgb555le", "-c:a", "adpcm_ima_wav"}, splitPicture, tone};
    case Clip::MjpegWithMsAdpcm:
      return {"mjpeg.avi", {"-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-c:a", "adpcm_ms"}, splitPicture, tone};
    case Clip::Mpeg4WithMp3:
      return {"mpeg4.avi", {"-c:v", "mpeg4", "-q:v", "2", "-c:a", "libmp3lame"}, splitPicture, tone};
    case Clip::ZmbvPalette:
      return {"zmbv.avi", {"-c:v", "zmbv", "-pix_fmt", "pal8"}, splitPicture, {}};
    case Clip::QuickTimeGraphicsInMov:
      return {"smc.mov", {"-c:v", "smc", "-pix_fmt", "pal8"}, splitPicture, {}};
    case Clip::Mpeg4WithAacInMp4:
      return {"mpeg4.mp4", {"-c:v", "mpeg4", "-q:v", "2", "-c:a", "aac"}, splitPicture, tone};
    case Clip::SoundOnlyWav:
      return {"sound.wav", {"-c:a", "pcm_s16le"}, {}, tone};
    case Clip::RedThenGreen:
      return {"red-then-green.avi",
              {"-c:v", "cinepak"},
              "color=c=red:s=160x120:r=15:d=1,drawbox=x=0:y=0:w=iw:h=ih:color=green:t=fill:enable='gte(t,0.5)'",
              {}};
    case Clip::Emblem:
      return {"emblem.avi",
              {"-c:v", "mjpeg", "-pix_fmt", "yuvj420p"},
              "color=c=red:s=75x150:r=25:d=0.2,pad=150:150:0:0:color=blue",
              {}};
    case Clip::TinyLoop:
      return {"tiny.avi", {"-c:v", "mjpeg", "-pix_fmt", "yuvj420p"}, "testsrc=s=32x32:r=25:d=0.12", {}};
    case Clip::JumpingTimestamps:
      return {"jumping.mkv",
              {"-fps_mode", "passthrough", "-c:v", "mjpeg", "-pix_fmt", "yuvj420p"},
              splitPicture + ",setpts='PTS+if(gte(N\\,8)\\,60/TB\\,0)'",
              {}};
    case Clip::LateStartingPicture:
      return {"late-picture.mkv",
              {"-c:v", "mjpeg", "-pix_fmt", "yuvj420p", "-c:a", "pcm_s16le"},
              splitPicture,
              tone,
              {"-itsoffset", "30"}};
    case Clip::WidePixels:
      return {"wide-pixels.avi",
              {"-c:v", "mpeg4", "-q:v", "2"},
              "color=c=red:s=40x120:r=15:d=1,pad=80:120:0:0:color=blue,setsar=2",
              {}};
  }
  throw std::logic_error("unknown fixture clip");
}

QTemporaryDir& fixtureFolder() {
  static QTemporaryDir folder;
  return folder;
}

std::string make(const Recipe& recipe) {
  const QString output = fixtureFolder().filePath(recipe.fileName);
  QStringList arguments{"-v", "error", "-y"};
  if (!recipe.picture.isEmpty())
    arguments << recipe.pictureOptions << "-f"
              << "lavfi"
              << "-i" << recipe.picture;
  if (!recipe.sound.isEmpty())
    arguments << "-f"
              << "lavfi"
              << "-i" << recipe.sound;
  arguments << recipe.arguments << output;
  QProcess ffmpeg;
  ffmpeg.start(MEDIA_TEST_FFMPEG, arguments);
  if (!ffmpeg.waitForFinished(60'000) || ffmpeg.exitCode() != 0) {
    throw std::runtime_error("ffmpeg could not make " + recipe.fileName.toStdString() + ": " +
                             ffmpeg.readAllStandardError().toStdString());
  }
  return output.toStdString();
}

}  // namespace

const std::string& clipPath(Clip clip) {
  static std::map<Clip, std::string> made;
  auto found = made.find(clip);
  if (found == made.end()) found = made.emplace(clip, make(recipeFor(clip))).first;
  return found->second;
}

std::string scratchPath(const std::string& name) {
  return fixtureFolder().filePath(QString::fromStdString(name)).toStdString();
}

}  // namespace media_test
