# LOBESET_VERSION_TEXT: the project version as the programs print it (About
# box, --version) and as the manual pages and AppStream metadata carry it:
# "a.b", then ".c.d" when d is not 0, else ".c" when c is not 0 -- the rule of
# VersionText in the core, which the version tests compare with this text.
set(LOBESET_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
if(PROJECT_VERSION_TWEAK AND NOT PROJECT_VERSION_TWEAK EQUAL 0)
  string(APPEND LOBESET_VERSION_TEXT ".${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK}")
elseif(PROJECT_VERSION_PATCH AND NOT PROJECT_VERSION_PATCH EQUAL 0)
  string(APPEND LOBESET_VERSION_TEXT ".${PROJECT_VERSION_PATCH}")
endif()
