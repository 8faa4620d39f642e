/* INITIALIZE runs base first, or own first when the class initializes its base explicitly */
obj = ^^InitC
say obj~isinstanceofclass('inita')
obj = ^^InitXC
say obj~isinstanceofclass('InitA')
say obj~isinstanceofclass('InitB')
