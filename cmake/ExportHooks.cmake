# Lets the library find the hooks (OnDVMsg, MyDVEvt, SetTitle) that an executable defines.
function(dorvinal_export_hooks executable)
  if(MINGW)
    target_link_options(${executable} PRIVATE LINKER:--export-all-symbols)
  else()
    set_target_properties(${executable} PROPERTIES ENABLE_EXPORTS ON WINDOWS_EXPORT_ALL_SYMBOLS ON)
  endif()
endfunction()
