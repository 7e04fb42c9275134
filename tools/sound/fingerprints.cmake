# Writes sound_fingerprints.h: one hash of the sources each kind of clip is made from, so the
# sound tool re-makes a clip only when what it is made from has changed. Run by the build:
#   cmake -DOUT=file.h -DEFFECTS="a.cpp;b.h" -DMUSIC="..." -P fingerprints.cmake
function(hash_of files out)
  set(all "")
  foreach(f ${files})
    file(SHA256 "${f}" h)
    string(APPEND all "${h}")
  endforeach()
  string(SHA256 h "${all}")
  string(SUBSTRING "${h}" 0 16 h)
  set(${out} "${h}" PARENT_SCOPE)
endfunction()

hash_of("${EFFECTS}" effects)
hash_of("${MUSIC}" music)
file(WRITE "${OUT}.part"
  "// Written by the build (tools/sound/fingerprints.cmake); not to be edited.\n"
  "#pragma once\n"
  "namespace zv {\n"
  "inline constexpr const char* kEffectsFingerprint = \"${effects}\";\n"
  "inline constexpr const char* kMusicFingerprint = \"${music}\";\n"
  "}  // namespace zv\n")
file(COPY_FILE "${OUT}.part" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.part")
