cmake_minimum_required(VERSION 3.25)
# The configure-time check of the ad settings: the placeholder key and id pass, every malformed value
# stops the configure step with a message that names the setting and never repeats the value.
set(good_key 0123456789abcdefABCDEF0123456789abcdef0123456789)
set(good_id 1234567)
set(good_url https://privacy.pitchlife.app/game)
# name;key;id;url;must pass
set(cases
    "placeholders|000000000000000000000000000000000000000000000000|0000000||1"
    "mixed-case key|${good_key}|${good_id}|${good_url}|1"
    "short key|0123456789abcdef|${good_id}|${good_url}|0"
    "long key|${good_key}0|${good_id}|${good_url}|0"
    "key not hex|g123456789abcdefABCDEF0123456789abcdef0123456789|${good_id}|${good_url}|0"
    "six digit id|${good_key}|123456|${good_url}|0"
    "id with a letter|${good_key}|123456a|${good_url}|0"
    "plain http|${good_key}|${good_id}|http://example.com/privacy|0"
    "quote in url|${good_key}|${good_id}|https://example.com/a\"b|0"
    "empty url: the game's own page|${good_key}|${good_id}||1"
    "placeholder domain|${good_key}|${good_id}|https://example.com/privacy|0"
    "placeholder subdomain|${good_key}|${good_id}|https://www.example.org/|0"
    "example.com only as a path|${good_key}|${good_id}|https://pitchlife.app/example.com/privacy|1"
    "script address|${good_key}|${good_id}|javascript:alert(1)|0"
    "file address|${good_key}|${good_id}|file:///etc/passwd|0")
set(failed "")
foreach(c ${cases})
  string(REPLACE "|" ";" f "${c}")
  list(GET f 0 name)
  list(GET f 1 key)
  list(GET f 2 id)
  list(LENGTH f n)
  if(n EQUAL 5)
    list(GET f 3 url)
    list(GET f 4 pass)
  else()
    set(url "")
    list(GET f 3 pass)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DPITCHLIFE_AD_APP_KEY=${key} -DPITCHLIFE_AD_GAME_ID=${id}
                          -DPITCHLIFE_PRIVACY_URL=${url} -P ${SETTINGS}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(pass AND NOT rc EQUAL 0)
    string(APPEND failed "  ${name}: refused but should pass:\n${err}\n")
  elseif(NOT pass AND rc EQUAL 0)
    string(APPEND failed "  ${name}: passed but should be refused\n")
  elseif(NOT pass)
    if(NOT err MATCHES "PITCHLIFE_")
      string(APPEND failed "  ${name}: the message does not name the setting:\n${err}\n")
    endif()
    if(NOT key STREQUAL good_key AND NOT key STREQUAL "" AND err MATCHES "${key}")
      string(APPEND failed "  ${name}: the message repeats the key\n")
    endif()
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "ad settings checks:\n${failed}")
endif()
