/* A method whose name holds the chilled mark is traced by ZAV_TRACE_METHOD_<class>~<method>, or,
   when that is unset, by ZAV_TRACE_CLASS_<class>; a method without the mark reads neither */
t = ^^Tr
say t~m_ice t~plain
call value 'ZAV_TRACE_METHOD_TR~M_ICE', 'R', 'SYSTEM'
say t~m_ice t~plain
