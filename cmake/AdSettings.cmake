# The per-build settings of the ad services and the consent notice. The defaults are safe
# placeholders that the local ad service accepts; a phone build sets its own:
#   cmake --preset release -DPITCHLIFE_AD_APP_KEY=<48 hex digits> -DPITCHLIFE_AD_GAME_ID=<7 digits>
# A malformed value stops the configure step. The messages never repeat the key or the id.
#
# Also runs as a script (cmake -DPITCHLIFE_AD_APP_KEY=... -P cmake/AdSettings.cmake), which only
# checks the values; the test suite uses that to check the checks.

function(pitchlife_check_ad_settings)
  string(LENGTH "${PITCHLIFE_AD_APP_KEY}" key_length)
  if(NOT PITCHLIFE_AD_APP_KEY MATCHES "^[0-9A-Fa-f]+$" OR NOT key_length EQUAL 48)
    message(FATAL_ERROR "PITCHLIFE_AD_APP_KEY must be exactly 48 hexadecimal digits (0-9, a-f); "
                        "the value given has ${key_length} characters or other characters than those.")
  endif()
  string(LENGTH "${PITCHLIFE_AD_GAME_ID}" id_length)
  if(NOT PITCHLIFE_AD_GAME_ID MATCHES "^[0-9]+$" OR NOT id_length EQUAL 7)
    message(FATAL_ERROR "PITCHLIFE_AD_GAME_ID must be exactly 7 decimal digits; "
                        "the value given has ${id_length} characters or other characters than digits.")
  endif()
  # Empty: the game's own page (assets/privacy.html). Else an https address without spaces,
  # quotes or backslashes (it becomes a string in the code).
  if(NOT PITCHLIFE_PRIVACY_URL STREQUAL "" AND
     NOT PITCHLIFE_PRIVACY_URL MATCHES "^https://[A-Za-z0-9.-]+(/[A-Za-z0-9._~:/?#@!&()*+,=%-]*)?$")
    message(FATAL_ERROR "PITCHLIFE_PRIVACY_URL must be empty (the game's own privacy page) or an https:// "
                        "address without spaces or quotes, got \"${PITCHLIFE_PRIVACY_URL}\".")
  endif()
  # The documentation domains answer with a placeholder page, never a policy.
  if(PITCHLIFE_PRIVACY_URL MATCHES "^https://([A-Za-z0-9-]+\\.)*example\\.(com|net|org)(/|$)")
    message(FATAL_ERROR "PITCHLIFE_PRIVACY_URL names a placeholder domain (example.com, .net, .org); "
                        "leave it empty for the game's own privacy page or give the real one.")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(v PITCHLIFE_AD_APP_KEY PITCHLIFE_AD_GAME_ID PITCHLIFE_PRIVACY_URL)
    if(NOT DEFINED ${v})
      message(FATAL_ERROR "script mode needs -D${v}=...")
    endif()
  endforeach()
  pitchlife_check_ad_settings()
  return()
endif()

set(PITCHLIFE_AD_APP_KEY "000000000000000000000000000000000000000000000000"
    CACHE STRING "The advertising SDK's application key for this build (48 hexadecimal digits)")
set(PITCHLIFE_AD_GAME_ID "0000000" CACHE STRING "The game's identifier at the second ad service (7 digits)")
option(PITCHLIFE_AD_TEST_MODE "The second ad service runs in test mode" ON)
# The placeholder that earlier builds kept in their caches gives way to the game's own page.
if(PITCHLIFE_PRIVACY_URL STREQUAL "https://example.com/privacy")
  unset(PITCHLIFE_PRIVACY_URL CACHE)
endif()
set(PITCHLIFE_PRIVACY_URL ""
    CACHE STRING "The privacy-policy page the consent notice opens (https; empty: the game's own page)")
pitchlife_check_ad_settings()

# Only the settings file sees the values, so a new key rebuilds one file and nothing else
# carries it.
if(PITCHLIFE_AD_TEST_MODE)
  set(test_mode 1)
else()
  set(test_mode 0)
endif()
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/src/ads/AdSettings.cpp
  PROPERTIES COMPILE_DEFINITIONS
             "PITCHLIFE_AD_APP_KEY=\"${PITCHLIFE_AD_APP_KEY}\";PITCHLIFE_AD_GAME_ID=\"${PITCHLIFE_AD_GAME_ID}\";PITCHLIFE_AD_TEST_MODE=${test_mode};PITCHLIFE_PRIVACY_URL=\"${PITCHLIFE_PRIVACY_URL}\"")
