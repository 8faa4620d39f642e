/* SELF begins its search at the running class, BASE and PARENT at its base; ^ at the instance */
obj = ^^SelfC
say obj~m obj~callm
say obj~basem obj~parentm obj~prefixm
say obj~me~m obj~me~isinstanceofclass('selfa')
say self~length() base~length()
