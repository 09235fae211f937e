# Builds the asset folder from scratch: checked tables and placeholder pictures, scrambled by qbasset.
# Run by the qb_assets target with QBASSET, QBDATAPACK, DATA_DIR, WORK_DIR and ASSET_DIR set.
foreach(var QBASSET QBDATAPACK DATA_DIR WORK_DIR ASSET_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PackAssets.cmake needs -D${var}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}")
  endif()
endfunction()

# A picture or table removed from the lists must not linger in the folder.
file(REMOVE_RECURSE ${ASSET_DIR} ${WORK_DIR})
file(MAKE_DIRECTORY ${ASSET_DIR} ${WORK_DIR}/png)

# Tables: qbNNN.txt is data file NNN. Files 1, 5, 6, 8 and 10 are read under a language
# letter ("" language 1, "f" language 2, "r" language 3); the sample texts are English
# for every language. Tables 1 and 2 hold one row per line, the first cell the row number.
foreach(n 1 2 3 4 5 6 7 8 9 10)
  string(LENGTH "${n}" digits)
  if(digits EQUAL 1)
    set(number "00${n}")
  else()
    set(number "0${n}")
  endif()
  set(table ${DATA_DIR}/tables/qb${number}.txt)
  if(n EQUAL 1 OR n EQUAL 2)
    run(${QBDATAPACK} check-table --numbered ${table})
  else()
    run(${QBDATAPACK} check-table ${table})
  endif()
  if(n MATCHES "^(1|5|6|8|10)$")
    set(prefixes dvqa dvqaf dvqar)
  else()
    set(prefixes dvqa)
  endif()
  foreach(prefix ${prefixes})
    run(${QBASSET} pack-table ${table} ${ASSET_DIR}/${prefix}qb${number}.pge)
  endforeach()
endforeach()

# Pictures: each is stored as "dvqa" + its name less the last three characters + "pge";
# frame lists stay plain text beside them.
run(${QBDATAPACK} pictures ${DATA_DIR}/pictures.txt ${WORK_DIR}/png ${ASSET_DIR})
file(GLOB pictures RELATIVE ${WORK_DIR}/png ${WORK_DIR}/png/*)
foreach(picture ${pictures})
  string(LENGTH "${picture}" length)
  math(EXPR stem "${length} - 3")
  string(SUBSTRING "${picture}" 0 ${stem} base)
  run(${QBASSET} pack-picture ${WORK_DIR}/png/${picture} ${ASSET_DIR}/dvqa${base}pge)
endforeach()

file(WRITE ${ASSET_DIR}/.packed "")
